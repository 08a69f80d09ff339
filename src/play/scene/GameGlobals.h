// The few values screens share without a shared object: which level is played, this attempt's
// score, gold nuts and tally, where the map's frontier marker last stood, the booster slot tapped
// last. Plain process-wide variables; none is persisted.
#pragma once

#include "engine/Geometry.h"

// 0-based index of the level being played (level number = curLevel + 1).
extern int curLevel;
// Points and gold nuts of the current attempt; zeroed when a game scene is constructed.
extern int m_nScore;
extern int m_nNutCount;
// What the current attempt adds to the player's records; zeroed with the score, banked with the
// win or the loss it ends in.
struct AttemptTally {
    int shots = 0;
    // Bubbles brought down (cleared and fallen), and the most one shot brought down.
    int bubblesCleared = 0;
    int bestCombo = 0;
    // Seconds of play, from its start; a paused level does not count.
    float seconds = 0;
};
extern AttemptTally attemptTally;
// Where the map's frontier marker last came to rest.
extern engine::Vec2 guidLastPoint;
// The booster slot tapped last on the booster bar.
extern int selectMenuTag;
