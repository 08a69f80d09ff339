// Buying booster units as one change: a child buying over and over is killed at random points,
// and the record it leaves always holds the gold and the units of whole purchases only.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "engine/store/KeyValueStore.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "specials/BoosterPurchase.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;

constexpr std::int32_t kStartGold = 1000000;
constexpr int kPushUpTag = 613;
constexpr std::int32_t kPushUpPrice = 80;

// Buys push-ups until killed (or out of gold); reports each purchase's index after it returned.
[[noreturn]] void buyForever(const std::string& path, int fd) {
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(path);
    for (std::int32_t i = 0; buyBoosterUnit(kPushUpTag); ++i) {
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(4);
}

TEST(BoosterPurchaseKill, GoldIsNeverLostWithoutTheUnitNorTheUnitGivenFree) {
    KeyValueStore::shared().close();
    std::mt19937 random(20240612);
    int purchases = 0;
    for (int round = 0; round < 12; ++round) {
        testsupport::TempDir dir;
        const std::string path = (dir.path() / "UserDefault.sqlite").string();
        {
            KeyValueStore setup;
            ASSERT_TRUE(setup.open(path));
            setup.setIntegerForKey(record::kNutTotalCount.name, kStartGold);
            setup.setIntegerForKey(record::bombCountKey(6).name, 0);
        }
        const int reports = 1 + int(random() % 300);
        const std::chrono::microseconds pause(random() % 300);
        const testsupport::KilledWorker run =
            testsupport::killPartWay([&](int report) { buyForever(path, report); }, reports, pause);
        ASSERT_TRUE(run.killed) << "the buyer stopped on its own";
        const std::int32_t last = run.lastReported;

        KeyValueStore after;
        ASSERT_TRUE(after.open(path));
        const std::int32_t gold = after.getIntegerForKey(record::kNutTotalCount.name);
        const std::int32_t units = after.getIntegerForKey(record::bombCountKey(6).name);
        SCOPED_TRACE("round " + std::to_string(round) + ", gold " + std::to_string(gold) +
                     ", units " + std::to_string(units) + ", last reported " +
                     std::to_string(last));
        EXPECT_EQ(gold + units * kPushUpPrice, kStartGold) << "gold and units from different buys";
        // Every reported purchase is kept, and at most the one the kill interrupted after its
        // commit besides.
        EXPECT_TRUE(units == last + 1 || units == last + 2);
        purchases += units;
    }
    EXPECT_GT(purchases, 100) << "the buyers got far enough to mean something";
}

}  // namespace
