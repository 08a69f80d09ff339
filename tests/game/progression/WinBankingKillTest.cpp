// A win's banking as one write: a child banking win after win is killed at random points, and
// the record it leaves is always the record after some whole number of wins.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "engine/KeyValueStore.h"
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
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(fds[0]);
            winForever(path, fds[1]);
        }
        ::close(fds[1]);
        std::int32_t last = -1, index = 0;
        const int wanted = 1 + int(random() % 60);
        for (int got = 0; got < wanted && ::read(fds[0], &index, sizeof index) == sizeof index;)
            last = index, ++got;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the winner stopped on its own";
        while (::read(fds[0], &index, sizeof index) == sizeof index) last = index;
        ::close(fds[0]);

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
