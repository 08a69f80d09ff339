// The shot's flight, one frame at a time: 50 units per frame whatever the frame time, the side
// walls before the contact test, contact with the latest-added bubble in reach, the top line.
// All positions are in the board's coordinates.
#pragma once

#include <vector>

#include "play/rules/BoardBubble.h"

constexpr float kShotSpeed = 50.0f;
// The wall turns a shot whose centre comes within 34 + 5 of the window's side.
constexpr float kWallTrigger = 39.0f;
// A shot past the wall is put back 32 inside the visible edge.
constexpr float kWallClamp = 32.0f;
// The line bomb ends this far below the top of the window on screen.
constexpr float kLineBombTopLimit = 102.0f;

// The window a flight happens in. The wall trigger uses the window width; the clamp uses the
// x of the visible rectangle's left and right edge midpoints.
struct FlightField {
    float windowWidth = 720.0f;
    float windowHeight = 1280.0f;
    float visibleLeftX = 0.0f;
    float visibleRightX = 720.0f;
};
// A window whose visible rectangle starts at x = 0 and spans its width.
FlightField flightFieldFor(float windowWidth, float windowHeight);

struct ShotMotion {
    engine::Vec2 pos;
    engine::Vec2 dir;  // unit vector; (0, 0) once the shot has stopped
};

bool isCollisionWithBubble(engine::Vec2 p1, float r1, engine::Vec2 p2, float r2);
bool isCollisionWithBorder(float x, float windowWidth);
// The line bomb's end near the top: within 102 of the window's top on screen, or at row 0's line.
bool isCollisionWithTopBorder(float y, float boardY, float windowHeight);

struct Contact {
    enum Kind { None, TopLine, Bubble };
    Kind kind = None;
    int index = -1;  // into the bubble list, for Bubble
};
// The ordinary shot's contact test (the scene's isCollision): the top line first, then the
// bubble list from its last entry, so of two bubbles in reach the later-added one is hit.
Contact findContact(engine::Vec2 shot, const BoardBubbleList& bubbles, float windowHeight);

struct StepResult {
    Contact contact;
    bool rebounded = false;
};
// One frame of an ordinary flight: move, wall, contact. A contact stops the shot.
StepResult flightStep(ShotMotion& shot, const BoardBubbleList& bubbles, const FlightField& field);

struct FlightEnd {
    Contact contact;
    engine::Vec2 pos;
    int frames = 0;
    int rebounds = 0;
};
// Steps a flight to its end, or gives up after maxFrames (contact None). turns, when given,
// receives the shot's position after each wall rebound, in order.
FlightEnd flyShot(ShotMotion shot, const BoardBubbleList& bubbles, const FlightField& field,
                  int maxFrames, std::vector<engine::Vec2>* turns = nullptr);

struct LineBombStep {
    bool ended = false;  // reached a wall or the top: the line bomb leaves the board
    CellList touched;    // cells handed to the clear this frame, may be empty
    int hitIndex = -1;   // the last bubble in reach visited (the earliest in the list)
};
// One frame of the line bomb (kind 11): move, end at a wall or near the top without rebounding,
// otherwise collect every bubble in reach, visiting the list from its end (isCollisionNoTop).
LineBombStep lineBombStep(ShotMotion& shot, const BoardBubbleList& bubbles,
                          const FlightField& field, float boardY);
