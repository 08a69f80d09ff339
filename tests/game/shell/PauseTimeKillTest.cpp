// The pause time as one moment: a child saving it over and over is killed at random points, and
// the six keys it leaves always come from one save, never from two.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <random>

#include "engine/core/Clock.h"
#include "engine/store/KeyValueStore.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/GameApp.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;

// Each save is this much later than the one before, so every one of the six fields changes
// from one save to the next (a day, an hour, a minute and a second; the month now and then).
constexpr std::int64_t kStep = 86400 + 3600 + 60 + 1;
// 2001-01-01 00:00:00 UTC; the set clock has no time zone.
constexpr std::int64_t kStart = 978307200;

// Saves the pause time at kStart, kStart + kStep, ... until killed; reports each save's index
// on fd after it returned.
[[noreturn]] void saveForever(const std::string& path, int fd) {
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(path);
    engine::Clock::setLocalTime(2001, 1, 1, 0, 0, 0);
    for (std::int32_t i = 0;; ++i) {
        GameApp::savePauseTime();
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(3);
        engine::Clock::advance(double(kStep));
    }
}

TEST(PauseTimeKill, TheSixKeysAreAlwaysFromOneSave) {
    KeyValueStore::shared().close();
    std::mt19937 random(20240501);
    int saves = 0;
    for (int round = 0; round < 12; ++round) {
        testsupport::TempDir dir;
        const std::string path = (dir.path() / "UserDefault.sqlite").string();
        const int reports = 1 + int(random() % 300);
        const std::chrono::microseconds pause(random() % 300);
        const testsupport::KilledWorker run = testsupport::killPartWay(
            [&](int report) { saveForever(path, report); }, reports, pause);
        ASSERT_TRUE(run.killed) << "the saver stopped on its own";
        const std::int32_t last = run.lastReported;

        KeyValueStore after;
        ASSERT_TRUE(after.open(path));
        int f[6];
        for (size_t k = 0; k < 6; ++k) f[k] = after.getIntegerForKey(record::kPauseTime[k].name);
        std::tm moment{};
        moment.tm_year = f[0] - 1900;
        moment.tm_mon = f[1] - 1;
        moment.tm_mday = f[2];
        moment.tm_hour = f[3];
        moment.tm_min = f[4];
        moment.tm_sec = f[5];
        const std::int64_t seconds = std::int64_t(timegm(&moment)) - kStart;
        SCOPED_TRACE("round " + std::to_string(round) + ", last save reported " +
                     std::to_string(last) + ", fields " + std::to_string(f[0]) + "-" +
                     std::to_string(f[1]) + "-" + std::to_string(f[2]) + " " +
                     std::to_string(f[3]) + ":" + std::to_string(f[4]) + ":" +
                     std::to_string(f[5]));
        ASSERT_EQ(seconds % kStep, 0) << "the six keys come from two saves";
        // The save found is the last one reported, or the one the kill interrupted after it
        // had committed.
        const std::int64_t found = seconds / kStep;
        EXPECT_TRUE(found == last || found == last + 1);
        saves += last + 1;
    }
    EXPECT_GT(saves, 100) << "the savers got far enough to mean something";
}

}  // namespace
