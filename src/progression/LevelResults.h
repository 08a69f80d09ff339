// What a won level is worth and how it is banked: the star thresholds of a level, and the one
// write of a win's results (gold nuts, best score, best stars, star total, the next level and
// the first-clear key) into the player record.
#pragma once

#include <optional>

#include "play/scene/GameGlobals.h"

namespace results {

// The three-star score of level `levelNumber` (1-based): 2880 + 480 per full eight levels.
// One star takes a third of it, two stars two thirds.
int starThreshold(int levelNumber);
// 0 to 3: how many of the level's thresholds `score` reaches.
int starsFor(int score, int levelNumber);
// The best stars of the levels played (1 to 110, or the pack's) added up.
int starSum();

// What the win dialog shows from the record as it stood before the win, and what changed.
struct WinBanking {
    int previousBestScore = 0;
    int previousBestStars = 0;
    int stars = 0;
    int keysAtOpen = 0;
    // The frontier level was cleared for the first time: a key was given.
    bool firstClear = false;
    // The star total, when this win raised it (for the leaderboards).
    std::optional<int> raisedStarTotal;
};

// Banks a win of the level with 0-based index `levelIndex`: the nuts are added; the best score
// and best stars change where beaten; "passLevel" moves past a frontier level and marks it new;
// a first clear of the frontier gives a key; the star total rises where the sum is greater.
// The attempt's tally goes into the player's records in the same write.
// One transaction, made durable: a kill at any point leaves the record before or after the win.
WinBanking bankWin(int levelIndex, int score, int nuts, const AttemptTally& tally = {});
// What a win of a level editor's trial shows, as bankWin would have found the record, with
// nothing written: a designer trying a level out earns nothing by it and loses nothing.
WinBanking trialWin(int levelIndex, int score);
// Banks an attempt that ends without a win (lost, restarted or quit): a life spent as
// lives::spendLife says, and the tally into the player's records, in one transaction. True when
// a life was spent.
bool bankLoss(const AttemptTally& tally);
// Adds an attempt's tally to the player's records (shots, bubbles, best combo, time); meant
// inside a record transaction.
void addTally(const AttemptTally& tally);

}  // namespace results
