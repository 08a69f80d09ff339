// The pre-level purchase and the sale of a life as single changes: a child buying over and over
// is killed at random points, and the record it leaves always holds the gold and the goods of
// whole purchases only.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "progression/LifePurchase.h"
#include "progression/PreLevelPurchase.h"
#include "record/RecordKeys.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;

constexpr std::int32_t kStartGold = 50000000;
// Every booster marked: one of each per purchase.
constexpr std::array<bool, 6> kAllMarked{true, true, true, true, true, true};
constexpr std::int32_t kAllPrices = 5 + 15 + 25 + 40 + 50 + 80;
// Lives far below zero leave room for many sales before the five-life cap.
constexpr std::int32_t kStartLives = -1000000;

struct Shop {
    const char* name;
    std::function<void(KeyValueStore&)> setUp;
    std::function<bool()> buy;
    // The purchases the record holds; fails the test when its gold and goods disagree.
    std::function<std::int32_t(KeyValueStore&)> wholePurchases;
};

std::int32_t boostersBought(KeyValueStore& store) {
    const std::int32_t gold = store.getIntegerForKey(record::kNutTotalCount.name);
    const std::int32_t first = store.getIntegerForKey(record::bombCountKey(1).name);
    for (int b = 2; b <= 6; ++b) {
        EXPECT_EQ(store.getIntegerForKey(record::bombCountKey(b).name), first)
            << "booster " << b << " from another purchase";
    }
    EXPECT_EQ(gold + first * kAllPrices, kStartGold) << "gold and boosters from different buys";
    return first;
}

std::int32_t livesBought(KeyValueStore& store) {
    const std::int32_t gold = store.getIntegerForKey(record::kNutTotalCount.name);
    const std::int32_t lives = store.getIntegerForKey(record::kLifeCount.name) - kStartLives;
    EXPECT_EQ(gold + lives * lifeshop::kLifePrice, kStartGold) << "gold and lives apart";
    return lives;
}

const Shop kShops[] = {
    {"boosters", [](KeyValueStore&) {}, [] { return prelevel::buyMarkedBoosters(kAllMarked); },
     boostersBought},
    {"lives", [](KeyValueStore& s) { s.setIntegerForKey(record::kLifeCount.name, kStartLives); },
     [] { return lifeshop::buyOneLife() == lifeshop::Sale::Sold; }, livesBought},
};

// Buys until killed; reports each purchase's index after it returned.
[[noreturn]] void buyForever(const Shop& shop, const std::string& path, int fd) {
    KeyValueStore::shared().close();
    KeyValueStore::shared().open(path);
    for (std::int32_t i = 0; shop.buy(); ++i) {
        if (::write(fd, &i, sizeof i) != sizeof i) _exit(3);
    }
    _exit(4);
}

TEST(ShopPurchaseKill, GoldAndGoodsChangeTogetherOrNotAtAll) {
    KeyValueStore::shared().close();
    std::mt19937 random(20261224);
    for (const Shop& shop : kShops) {
        SCOPED_TRACE(shop.name);
        int purchases = 0;
        for (int round = 0; round < 6; ++round) {
            testsupport::TempDir dir;
            const std::string path = (dir.path() / "UserDefault.sqlite").string();
            {
                KeyValueStore setup;
                ASSERT_TRUE(setup.open(path));
                setup.setIntegerForKey(record::kNutTotalCount.name, kStartGold);
                shop.setUp(setup);
            }
            const int reports = 1 + int(random() % 40);
            const std::chrono::microseconds pause(random() % 300);
            const testsupport::KilledWorker run = testsupport::killPartWay(
                [&](int report) { buyForever(shop, path, report); }, reports, pause);
            ASSERT_TRUE(run.killed) << "the buyer stopped on its own";
            const std::int32_t last = run.lastReported;

            KeyValueStore after;
            ASSERT_TRUE(after.open(path));
            SCOPED_TRACE("round " + std::to_string(round) + ", last reported " +
                         std::to_string(last));
            const std::int32_t bought = shop.wholePurchases(after);
            // Every reported purchase is kept, and at most the one the kill caught after its
            // commit besides.
            EXPECT_TRUE(bought == last + 1 || bought == last + 2) << bought;
            purchases += bought;
        }
        EXPECT_GT(purchases, 20) << "the buyers got far enough to mean something";
    }
}

}  // namespace
