// What a landed shot does to the board's kinds, without a scene: the gold it collects, the
// group it clears, crystals and liquids it sets off, and what falls afterwards. The bot tries
// landings on a scratch copy with it, and the bot's model games play whole levels with it.
#pragma once

#include "play/rules/BoardCells.h"

struct LandingOutcome {
    // Where the shot ends: its landing cell, or the last gold cell it followed.
    RowCol shotCell;
    // The landing cell held a bubble, which the shot replaced (it scores and pays nothing).
    BUBBLE_COLOR replacedKind = BUBBLE_NONE;
    int goldCollected = 0;  // gold chained to the shot, one nut each
    int cleared = 0;        // bubbles of the clear, the shot included
    int fallen = 0;         // bubbles no longer hanging from row 0 afterwards
    int goldFallen = 0;     // of those, gold, one nut each
    int points = 0;         // the clear's and the fall's points, ordinals from 1

    int removed() const { return cleared + fallen; }
    int gold() const { return goldCollected + goldFallen; }
};

// Walks the game's landing order (LandingOrder.h) on `board` for a shot of `kind` resting at
// `target` (replacing whatever is there), leaving the board as the scene's landing leaves it
// once its stepwise clear is over. hitIsGold: the shot stopped against a gold bubble, so it
// follows the gold chain. Not for the line bomb, which never lands.
LandingOutcome settleShot(BoardCells& board, RowCol target, BUBBLE_COLOR kind, bool hitIsGold);
