// A win's banking as one write: a child banking win after win is killed at random points, and
// the record it leaves is always the record after some whole number of wins.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/store/KeyValueStore.h"
#include "progression/LevelResults.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;

constexpr int kNuts = 7;
constexpr int kScore = 2880;  // three stars on levels 1 to 7, two above

// Clears the frontier level again and again, reporting each win after it returned.
[[noreturn]] void winForever(const std::string& path, int fd) {
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(path);
    for (std::int32_t i = 0; i < record::kLevelCount; ++i) {
        results::bankWin(i, kScore, kNuts);
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
    for (;;) ::pause();
}

int starsOfFirst(int wins) {
    int sum = 0;
    for (int level = 1; level <= wins; ++level) sum += results::starsFor(kScore, level);
    return sum;
}

TEST(WinBankingKill, TheRecordIsBeforeOrAfterAWinNeverBetween) {
    KeyValueStore::shared().close();
    std::mt19937 random(20240502);
    int wins = 0;
    for (int round = 0; round < 10; ++round) {
        testsupport::TempDir dir;
        const std::string path = (dir.path() / "UserDefault.sqlite").string();
        const int reports = 1 + int(random() % 60);
        const std::chrono::microseconds pause(random() % 2000);
        const testsupport::KilledWorker run =
            testsupport::killPartWay([&](int report) { winForever(path, report); }, reports, pause);
        ASSERT_TRUE(run.killed) << "the winner stopped on its own";
        const std::int32_t last = run.lastReported;

        KeyValueStore after;
        ASSERT_TRUE(after.open(path));
        const int passed = after.getIntegerForKey(record::kPassLevel.name);
        SCOPED_TRACE("round " + std::to_string(round) + ", last win reported " +
                     std::to_string(last) + ", passLevel " + std::to_string(passed));
        // The win the kill interrupted may have committed before its report.
        EXPECT_TRUE(passed == last + 1 || passed == last + 2);
        EXPECT_EQ(after.getIntegerForKey(record::kNutTotalCount.name), kNuts * passed);
        EXPECT_EQ(after.getIntegerForKey(record::kGameKey.name), passed);
        EXPECT_EQ(after.getIntegerForKey(record::kStarTotalCount.name), starsOfFirst(passed));
        EXPECT_EQ(after.getIntegerForKey(record::levelHightScoreKey(passed).name),
                  passed > 0 ? kScore : 0);
        EXPECT_EQ(after.getIntegerForKey(record::levelHightScoreKey(passed + 1).name), 0);
        EXPECT_EQ(after.getBoolForKey(record::kIsNewpassLevel.name), passed > 0);
        wins += last + 1;
    }
    EXPECT_GT(wins, 50) << "the winners got far enough to mean something";
}

}  // namespace
