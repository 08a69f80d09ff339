// The board's slow descent, the catch-up pull when it hangs too high, the lift after a clear,
// and the end-of-level test against the danger line.
#pragma once

#include <vector>

#include "play/rules/Aim.h"

// The board is pulled down whenever its lowest bubble is more than this far above the line,
// in whole steps of kCatchUpStep.
constexpr float kCatchUpGap = 680.0f;
constexpr float kCatchUpStep = 68.0f;
// A successful clear lifts the board by this much over kClearLiftSeconds.
constexpr float kClearLift = 20.0f;
constexpr float kClearLiftSeconds = 0.5f;
// The descent timer's interval.
constexpr float kDescentInterval = 0.0166f;

// Where the board's slide-in leaves it for the 0-based level, before play starts: one block
// of 128 higher every eight levels (384 for levels 1 to 7, 2048 for level 110).
float boardRestHeight(int curLevel);

// Vertical speed of the board in units per second (negative: down) for the 0-based level.
double descentSpeed(int curLevel);
// One descent tick: the board's y after dt seconds.
float descentStep(float boardY, int curLevel, float dt);

// The danger line as the end tests see it: its centre y and its height, in scene coordinates.
struct DangerLine {
    float y = kDangerLineY;
    float height = 0.0f;
};

// Distance from a bubble's lower edge on screen down to the line's upper edge.
float bubbleGap(float bubbleY, float boardY, const DangerLine& line);

// The lowest board bubble (the scene's getLowestBubble), over the bubbles' board y in list
// order: index -1 for an empty board; among equal gaps the earliest in the list.
struct LowestBubble {
    int index = -1;
    float gap = 0.0f;
};
LowestBubble findLowestBubble(const std::vector<float>& bubbleYs, float boardY,
                              const DangerLine& line);

// How far a catch-up moves the board down for this lowest gap; 0 when within kCatchUpGap.
float catchUpDrop(float lowestGap);

// Whether a clear lifts the board: always, except when it stands exactly at height 0.
bool clearLiftsBoard(float boardY);

// The win and loss test (the scene's gameStateUpdate): a bubble whose lower edge reaches the
// line's centre loses, even while other bubbles are clearing; an empty board wins.
enum class LevelOutcome { Playing, Lost, Won };
LevelOutcome levelOutcome(const std::vector<float>& bubbleYs, float boardY, const DangerLine& line);
