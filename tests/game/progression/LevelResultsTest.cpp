// The worth of a won level and its banking into a real save record.
#include <gtest/gtest.h>

#include "game/play/PlayFieldFixture.h"
#include "progression/LevelResults.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace {

// Checks how a score becomes stars and how the end of an attempt changes the save record. The star
// cases are pure calls on a score and a 1-based level, while the banking cases seed the record,
// call bankWin or bankLoss, then read both the returned summary and the stored keys. The level
// passed to bankWin is 0-based but the per-level record keys are 1-based, so bankWin(2, ...) is
// read back under key 3.
struct StarCase {
    const char* name;
    int level;
    int score;
    int stars;
};

class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, ThresholdsAtTheirEdges) {
    EXPECT_EQ(results::starsFor(GetParam().score, GetParam().level), GetParam().stars);
}

// The edges are inclusive. Level 8 needs 3360 for three stars, so its thirds lie at 1120 and 2240:
// a score of 2880 gives two stars there but three on level 7.
INSTANTIATE_TEST_SUITE_P(Cases, Stars,
                         ::testing::Values(StarCase{"zero", 1, 0, 0},
                                           StarCase{"below_a_third", 1, 950, 0},
                                           StarCase{"exactly_a_third", 1, 960, 1},
                                           StarCase{"below_two_thirds", 1, 1910, 1},
                                           StarCase{"exactly_two_thirds", 1, 1920, 2},
                                           StarCase{"level_7_three_stars", 7, 2880, 3},
                                           StarCase{"level_8_needs_more", 8, 2880, 2},
                                           StarCase{"level_8_exactly_three", 8, 3360, 3},
                                           StarCase{"level_8_one_star", 8, 1120, 1},
                                           StarCase{"level_110_short", 110, 9110, 2},
                                           StarCase{"level_110_three", 110, 9120, 3}),
                         testsupport::CaseName{});

// The values fit 2880 + 480 * (level / 8) in integer division: level 104 gives 2880 + 480 * 13 =
// 9120. The first band therefore holds only seven levels, and the remainder check keeps one and
// two thirds whole numbers.
TEST(StarThreshold, RisesEveryEightLevels) {
    EXPECT_EQ(results::starThreshold(1), 2880);
    EXPECT_EQ(results::starThreshold(7), 2880);
    EXPECT_EQ(results::starThreshold(8), 3360);
    EXPECT_EQ(results::starThreshold(15), 3360);
    EXPECT_EQ(results::starThreshold(104), 9120);
    for (int level = 1; level <= 110; ++level) EXPECT_EQ(results::starThreshold(level) % 3, 0);
}

class BankWin : public playtest::PlayFieldTest {
  protected:
    record::PlayerRecord& rec = record::record();
};

// 500 is under level 3's first third of 960, so the win earns no star, yet the level still counts
// as passed. keysAtOpen holds the key count from before the award, hence 1 while the record ends
// at 2.
TEST_F(BankWin, AFirstClearWithNoStarStillPassesAndGivesTheKey) {
    rec.set(record::kPassLevel, 2);
    rec.set(record::kGameKey, 1);
    rec.set(record::kNutTotalCount, 30);
    const results::WinBanking b = results::bankWin(2, 500, 4);
    EXPECT_EQ(b.stars, 0);
    EXPECT_TRUE(b.firstClear);
    EXPECT_EQ(b.keysAtOpen, 1);
    EXPECT_FALSE(b.raisedStarTotal);
    EXPECT_EQ(rec.get(record::kPassLevel), 3);
    EXPECT_TRUE(rec.get(record::kIsNewpassLevel));
    EXPECT_EQ(rec.get(record::kGameKey), 2);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 34);
    EXPECT_EQ(rec.get(record::levelHightScoreKey(3)), 500);
    EXPECT_EQ(rec.get(record::levelHightStarKey(3)), 0);
}

TEST_F(BankWin, AReplayChangesOnlyWhatItBeats) {
    rec.set(record::kPassLevel, 5);
    rec.set(record::kGameKey, 3);
    rec.set(record::levelHightScoreKey(2), 2500);
    rec.set(record::levelHightStarKey(2), 2);
    rec.set(record::levelHightStarKey(1), 3);
    rec.set(record::kStarTotalCount, 5);
    rec.set(record::kNutTotalCount, 10);

    // Fewer points and stars than the best: only the nuts land.
    results::WinBanking b = results::bankWin(1, 1000, 2);
    EXPECT_EQ(b.previousBestScore, 2500);
    EXPECT_EQ(b.previousBestStars, 2);
    EXPECT_EQ(b.stars, 1);
    EXPECT_FALSE(b.firstClear);
    EXPECT_EQ(rec.get(record::levelHightScoreKey(2)), 2500);
    EXPECT_EQ(rec.get(record::levelHightStarKey(2)), 2);
    EXPECT_EQ(rec.get(record::kStarTotalCount), 5);
    EXPECT_EQ(rec.get(record::kPassLevel), 5);
    EXPECT_FALSE(rec.get(record::kIsNewpassLevel));
    EXPECT_EQ(rec.get(record::kGameKey), 3);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 12);

    // A better score and a third star: both land and the total rises.
    b = results::bankWin(1, 2900, 0);
    // The replay at 1000 left the bests at 2500 and two stars, so this win is measured against
    // those. The new total is 3 stars on level 1 plus 3 on level 2.
    EXPECT_EQ(rec.get(record::levelHightScoreKey(2)), 2900);
    EXPECT_EQ(rec.get(record::levelHightStarKey(2)), 3);
    ASSERT_TRUE(b.raisedStarTotal);
    EXPECT_EQ(*b.raisedStarTotal, 6);
    EXPECT_EQ(rec.get(record::kStarTotalCount), 6);
}

TEST_F(BankWin, TheStarTotalNeverGoesDown) {
    // A total above what the levels add up to (bought or carried over) stays.
    rec.set(record::kStarTotalCount, 40);
    // 3000 earns three stars on a level that had none, yet the total stays at 40 rather than
    // becoming 43: it is not a running sum of gains.
    const results::WinBanking b = results::bankWin(0, 3000, 0);
    EXPECT_FALSE(b.raisedStarTotal);
    EXPECT_EQ(rec.get(record::kStarTotalCount), 40);
    EXPECT_EQ(rec.get(record::levelHightStarKey(1)), 3);
}

}  // namespace

// The player's records grow with every attempt, won or not, in the write of its end.
TEST_F(BankWin, EveryAttemptAddsItsTallyToThePlayersRecords) {
    rec.set(record::kLifeCount, 1);
    results::bankWin(0, 1000, 0, AttemptTally{12, 40, 9, 61.7f});
    EXPECT_TRUE(results::bankLoss(AttemptTally{5, 11, 4, 20.5f}));
    // With no life left the attempt still counts; only the life is not there to spend.
    EXPECT_FALSE(results::bankLoss(AttemptTally{3, 2, 2, 10.0f}));
    EXPECT_EQ(rec.get(record::kLifeCount), 0);
    EXPECT_EQ(rec.get(record::kShotsFired), 20);
    EXPECT_EQ(rec.get(record::kBubblesCleared), 53);
    EXPECT_EQ(rec.get(record::kBestCombo), 9);
    // Each attempt's seconds lose their fraction before they are added, giving 91; adding 61.7,
    // 20.5 and 10.0 first would give 92.
    EXPECT_EQ(rec.get(record::kSecondsPlayed), 61 + 20 + 10);
}
