// The record in memory: typed reads from the cache, write-through, transactions, a credit from
// another thread, and the table every key comes from.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;
using record::PlayerRecord;

// Tests build their own PlayerRecord over this store instead of using the shared record, so each
// starts from an empty file.
class RecordCache : public testing::Test {
  protected:
    // Declared before the store so that it is destroyed after it: the database is closed before
    // its folder goes.
    testsupport::TempDir dir;
    std::string path() const { return (dir.path() / "UserDefault.sqlite").string(); }
    KeyValueStore store;
    // A fatal failure here makes gtest skip the test body, so no test runs on a store that did not
    // open.
    void SetUp() override { ASSERT_TRUE(store.open(path())); }
};

TEST_F(RecordCache, ReadsComeFromMemoryOnceLoaded) {
    PlayerRecord rec(store);
    rec.set(record::kNutTotalCount, 20);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 20);
    // Another connection on the same file goes round the shared store: the record keeps
    // serving what it holds, which shows that a read asks no SQL.
    KeyValueStore other;
    ASSERT_TRUE(other.open(path()));
    other.setIntegerForKey("nutTotalCount", 99);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 20);
    // A change through the record's own store is followed.
    store.setIntegerForKey("nutTotalCount", 55);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 55);
}

// The values are read through a second connection, which cannot see the record's cache, so they
// must already be in the file.
TEST_F(RecordCache, WritesReachTheFileAtOnce) {
    PlayerRecord rec(store);
    rec.set(record::kMusic, std::string("off"));
    // -812.5 has an exact binary form, so comparing the floats with plain equality is sound.
    rec.set(record::kScrollVieY, -812.5f);
    rec.set(record::bombItemEnableKey(3), true);
    KeyValueStore other;
    ASSERT_TRUE(other.open(path()));
    EXPECT_EQ(other.getStringForKey("Music"), "off");
    EXPECT_EQ(other.getFloatForKey("scrollVieY"), -812.5f);
    EXPECT_TRUE(other.getBoolForKey("BombItemEnable3"));
}

TEST_F(RecordCache, AbsentKeysReadAsTheFallback) {
    PlayerRecord rec(store);
    // A fallback of -1 tells a key never written from one holding 0.
    EXPECT_EQ(rec.get(record::kPauseTimeRemain, -1), -1);
    EXPECT_EQ(rec.get(record::kMusic), "");
    // The key table stops at level 110, yet a key for 111 can still be built and reads as 0.
    EXPECT_EQ(rec.get(record::levelHightScoreKey(111)), 0);
    rec.set(record::kPauseTimeRemain, 40);
    EXPECT_EQ(rec.get(record::kPauseTimeRemain, -1), 40);
}

TEST_F(RecordCache, ReopeningTheStoreDropsWhatWasCached) {
    PlayerRecord rec(store);
    rec.set(record::kLifeCount, 2);
    EXPECT_EQ(rec.get(record::kLifeCount), 2);
    testsupport::TempDir otherDir;
    // Opening a second path on the same store moves it to a new, empty file while the record
    // object lives on.
    ASSERT_TRUE(store.open((otherDir.path() / "UserDefault.sqlite").string()));
    // The answer 5 is the fallback; a 2 here would be the old file's value still served from the
    // cache.
    EXPECT_EQ(rec.get(record::kLifeCount, 5), 5);
}

TEST_F(RecordCache, ATransactionLandsWhole) {
    PlayerRecord rec(store);
    rec.set(record::kNutTotalCount, 100);
    rec.set(record::bombCountKey(2), 0);
    // Both changes are relative, so 100 - 30 gives 70 nuts and 0 + 1 gives one bomb; true means
    // the transaction was committed.
    EXPECT_TRUE(rec.transaction([&] {
        rec.add(record::kNutTotalCount, -30);
        rec.add(record::bombCountKey(2), 1);
    }));
    EXPECT_EQ(rec.get(record::kNutTotalCount), 70);
    EXPECT_EQ(store.getIntegerForKey("BombCount2"), 1);
}

TEST_F(RecordCache, AThrowingTransactionLeavesNoTrace) {
    PlayerRecord rec(store);
    rec.set(record::kNutTotalCount, 100);
    rec.set(record::bombCountKey(2), 0);
    // The exception must reach the caller after the undo, not be swallowed and turned into a false
    // result.
    EXPECT_THROW(rec.transaction([&] {
        rec.add(record::kNutTotalCount, -30);
        rec.set(record::bombCountKey(2), 1);
        throw std::runtime_error("the purchase fell through");
    }),
                 std::runtime_error);
    // Neither the cache nor the file keeps the half-made purchase.
    EXPECT_EQ(rec.get(record::kNutTotalCount), 100);
    EXPECT_EQ(rec.get(record::bombCountKey(2)), 0);
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 100);
}

// Each add() reads, changes and writes back. 300 credits and 300 debits cancel to 0, so an update
// lost between the two threads would show as a remainder.
TEST_F(RecordCache, ACreditFromAnotherThreadIsNeverLost) {
    PlayerRecord rec(store);
    rec.set(record::kNutTotalCount, 0);
    constexpr int kCredits = 300;
    std::thread host([&] {
        for (int i = 0; i < kCredits; ++i) rec.add(record::kNutTotalCount, 1);
    });
    // The main thread spends and reads meanwhile, in transactions of its own.
    for (int i = 0; i < kCredits; ++i) {
        rec.transaction([&] {
            rec.add(record::kNutTotalCount, -1);
            rec.set(record::kLifeCount, i);
        });
        // The lowest possible balance is -300, when every debit has run before any credit. This
        // must stay an EXPECT: an ASSERT would return with the thread unjoined, and destroying a
        // joinable std::thread ends the program.
        EXPECT_GE(rec.get(record::kNutTotalCount), -kCredits);
    }
    // The total is exact only after the join, once all the credits are in.
    host.join();
    EXPECT_EQ(rec.get(record::kNutTotalCount), 0);
    EXPECT_EQ(store.getIntegerForKey("nutTotalCount"), 0);
}

TEST(RecordTable, EveryKeyOnceWithItsOwnType) {
    std::set<std::string> names;
    for (const record::KeyInfo& row : record::keyTable()) {
        // insert() reports false in second when the name was already in the set.
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " is in the table twice";
        if (row.firstLaunch) {
            // The alternative held by the first-launch value must have the same number as the
            // row's type, so reordering either one breaks the match.
            EXPECT_EQ(row.firstLaunch->index(), row.type) << row.name;
        }
        EXPECT_NE(std::string(row.meaning), "") << row.name;
    }
    // Spot checks with the names exactly as stored, odd spellings included, since a changed name
    // would no longer find a player's saved value.
    for (const std::string& name :
         {std::string("Music"), std::string("pauelife"), std::string("level_110_HightScore"),
          std::string("BombCount6"), std::string("paueyear")}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
    // One past the last level: the numbered keys must not run over.
    EXPECT_EQ(names.count("level_111_HightStar"), 0u);
}

TEST_F(RecordCache, FirstLaunchWritesOnlyTheKeysThatHaveAValue) {
    PlayerRecord rec(store);
    rec.writeFirstLaunchValues();
    for (const record::KeyInfo& row : record::keyTable()) {
        // Checked in both directions: a key without a first-launch value must stay absent, so that
        // reads of it still give the caller's fallback.
        EXPECT_EQ(store.hasKey(row.name), row.firstLaunch.has_value()) << row.name;
    }
    EXPECT_EQ(rec.get(record::kNutTotalCount), 20);
    EXPECT_TRUE(rec.get(record::kIsHaveSaveFileXml));
}

}  // namespace
