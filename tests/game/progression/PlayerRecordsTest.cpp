// The player's own records read from a real save record: the levels played (cleared, or scored
// in beyond the frontier), the totals, the time in words and the line that is shared.
#include "progression/PlayerRecords.h"

#include <gtest/gtest.h>

#include "game/play/PlayFieldFixture.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace {

class PlayerRecordsTest : public playtest::PlayFieldTest {
  protected:
    record::PlayerRecord& rec = record::record();
};

TEST_F(PlayerRecordsTest, TheLevelsPlayedAndTheTotals) {
    rec.set(record::kPassLevel, 2);
    rec.set(record::levelHightScoreKey(1), 3100);
    rec.set(record::levelHightStarKey(1), 3);
    rec.set(record::levelHightStarKey(2), 0);  // cleared with no star and no score kept
    rec.set(record::levelHightScoreKey(5), 700);
    rec.set(record::levelHightStarKey(5), 1);
    rec.set(record::kShotsFired, 48);
    rec.set(record::kBestCombo, 12);
    const results::PlayerRecords r = results::readPlayerRecords();
    ASSERT_EQ(r.levels.size(), 3u);
    EXPECT_EQ(r.levels[0].level, 1);
    EXPECT_EQ(r.levels[0].bestScore, 3100);
    EXPECT_EQ(r.levels[1].level, 2);
    EXPECT_EQ(r.levels[2].level, 5);
    EXPECT_EQ(r.levels[2].bestStars, 1);
    EXPECT_EQ(r.totalStars, 4);
    EXPECT_EQ(r.levelsCleared, 2);
    EXPECT_EQ(r.shotsFired, 48);
    EXPECT_EQ(r.bestCombo, 12);
    EXPECT_EQ(results::progressLine(r),
              "I have cleared 2 of 110 levels of Pipplefox and collected 4 stars!");
}

TEST(PlayTime, InWordsByItsLargestUnits) {
    EXPECT_EQ(results::playTimeText(0), "0 s");
    EXPECT_EQ(results::playTimeText(59), "59 s");
    EXPECT_EQ(results::playTimeText(60), "1 min 00 s");
    EXPECT_EQ(results::playTimeText(7530), "2 h 05 min");
    EXPECT_EQ(results::playTimeText(-5), "0 s");
}

}  // namespace
