// Where a shot would come to rest, flown and snapped without touching the board: what the bot
// tries for each aiming point and what the aim preview draws.
#pragma once

#include <vector>

#include "play/rules/BoardCells.h"
#include "play/rules/Flight.h"

struct ShotProbe {
    bool landed = false;  // false when the flight did not end within the frame budget
    RowCol target;        // the cell it snaps into
    RowCol rest;          // the cell it ends in: the target, or the last of the gold it touched
    bool replaces = false;
    int hitIndex = -1;  // into the bubble list; -1 for the top line
    int frames = 0;
    int rebounds = 0;
    engine::Vec2 stop;  // where the flight ended (or gave up)
};

// A flight longer than this never happens on a real board (it crosses 100 rows many times).
constexpr int kProbeFrameLimit = 4000;

// turns, when given, receives the shot's position after each wall rebound.
ShotProbe probeShot(ShotMotion shot, const BoardBubbleList& bubbles, const BoardCells& board,
                    const FlightField& field, int maxFrames = kProbeFrameLimit,
                    std::vector<engine::Vec2>* turns = nullptr);
