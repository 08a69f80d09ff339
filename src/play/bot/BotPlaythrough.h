// A whole level played by the bot on the board's kinds alone: plan, fly, land, draw the next
// colours, until the board is empty. A model of the game for measuring the bot, not the game:
// the descent is left out (only the catch-up pull and the lift after a clear move the board),
// and nothing is animated.
#pragma once

#include "play/bot/ShotPlanner.h"
#include "play/rules/BoardBubble.h"
#include "play/rules/BoardCells.h"
#include "play/rules/Descent.h"

struct PlaythroughOptions {
    int curLevel = 0;  // 0-based: the board's rest height and its special bubbles follow it
    long seed = 1;     // srand48 seed of the colour draws and the special replacements
    int shotLimit = 400;
    float windowWidth = 720.0f;
    float windowHeight = kDesignHeight;
    PlanOptions plan;
};

struct PlaythroughResult {
    // Won, Lost (a bubble reached the danger line), or Playing when the shot limit ran out.
    LevelOutcome outcome = LevelOutcome::Playing;
    int shots = 0;
    int swaps = 0;
    int score = 0;
    int gold = 0;
    // Shots that came to rest elsewhere than the plan said (the planner flies the same code,
    // so anything but 0 is a fault).
    int mispredictions = 0;
};

// The board's bubble list for `board` in reading order, at the cells' centres.
BoardBubbleList bubbleListFor(const BoardCells& board, float windowHeight);

// Keeps `list` in step after a landing changed `board`: bubbles gone or changed in kind leave
// the list, and every bubble not listed is appended (as the game appends landed shots, grown
// crystals and repainted rows).
void syncBubbleList(BoardBubbleList& list, const BoardCells& board, float windowHeight);

// Plays the level file's board (before its random special bubbles, which this adds).
PlaythroughResult playLevelModel(BoardCells board, const PlaythroughOptions& options);
