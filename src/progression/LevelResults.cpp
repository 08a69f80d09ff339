// The worth of a won level and its banking.
#include "progression/LevelResults.h"

#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/LevelSet.h"

namespace results {

// Turns a score into stars and writes the end of an attempt into the player record. bankWin and
// bankLoss each wrap their writes, addTally among them, in one transaction; trialWin fills the
// same result by reading alone.
int starThreshold(int levelNumber) {
    return 2880 + 480 * (levelNumber / 8);
}

int starsFor(int score, int levelNumber) {
    const int t = starThreshold(levelNumber);
    // Each comparison adds 0 or 1. Level 8 has a threshold of 3360, so the steps are 1120, 2240
    // and 3360, and 2500 earns two stars.
    return (score >= t / 3) + (score >= 2 * (t / 3)) + (score >= t);
}

int starSum() {
    record::PlayerRecord& rec = record::record();
    int sum = 0;
    for (int level = 1; level <= ui::levelSet().count; ++level) {
        sum += rec.get(record::levelHightStarKey(level));
    }
    return sum;
}

void addTally(const AttemptTally& tally) {
    record::PlayerRecord& rec = record::record();
    rec.add(record::kShotsFired, tally.shots);
    rec.add(record::kBubblesCleared, tally.bubblesCleared);
    if (tally.bestCombo > rec.get(record::kBestCombo)) rec.set(record::kBestCombo, tally.bestCombo);
    // The cast drops any fraction of a second.
    rec.add(record::kSecondsPlayed, static_cast<int>(tally.seconds));
}

bool bankLoss(const AttemptTally& tally) {
    bool spent = false;
    record::record().transaction([&] {
        spent = lives::spendLife();
        addTally(tally);
    });
    return spent;
}

WinBanking trialWin(int levelIndex, int score) {
    record::PlayerRecord& rec = record::record();
    const int level = levelIndex + 1;
    // firstClear and raisedStarTotal keep their defaults, so a trial reports neither a key nor a
    // new total.
    WinBanking out;
    out.keysAtOpen = rec.get(record::kGameKey);
    out.previousBestScore = rec.get(record::levelHightScoreKey(level));
    out.previousBestStars = rec.get(record::levelHightStarKey(level));
    out.stars = starsFor(score, level);
    return out;
}

WinBanking bankWin(int levelIndex, int score, int nuts, const AttemptTally& tally) {
    record::PlayerRecord& rec = record::record();
    const int level = levelIndex + 1;
    WinBanking out;
    rec.transaction([&] {
        out.keysAtOpen = rec.get(record::kGameKey);
        rec.add(record::kNutTotalCount, nuts);

        // Read before the write below, because the dialog compares the score with the old best.
        out.previousBestScore = rec.get(record::levelHightScoreKey(level));
        if (score > out.previousBestScore) rec.set(record::levelHightScoreKey(level), score);

        const int passed = rec.get(record::kPassLevel);
        // With passLevel at 6, winning index 6 gives a key and moves it to 7; index 9 moves it to
        // 10 without a key; index 3 changes neither.
        out.firstClear = passed == levelIndex;
        if (out.firstClear) rec.set(record::kGameKey, out.keysAtOpen + 1);
        if (levelIndex >= passed) {
            rec.set(record::kPassLevel, levelIndex + 1);
            rec.set(record::kIsNewpassLevel, true);
        }

        out.stars = starsFor(score, level);
        out.previousBestStars = rec.get(record::levelHightStarKey(level));
        if (out.stars > out.previousBestStars) rec.set(record::levelHightStarKey(level), out.stars);
        // Summed after the level's best stars are set, so that this win counts.
        const int sum = starSum();
        if (sum > rec.get(record::kStarTotalCount)) {
            rec.set(record::kStarTotalCount, sum);
            out.raisedStarTotal = sum;
        }
        addTally(tally);
    });
    rec.flush();
    return out;
}

}  // namespace results
