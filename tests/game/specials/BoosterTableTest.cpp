// The booster table as the one source: its rows are the six boosters the game has always had
// (tags, prices, unlock levels and saved keys as players' records hold them), and the bar, the
// record's key table, the save import's bounds and the replay file each show exactly its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/NodeDump.h"
#include "game/specials/BoosterFixture.h"
#include "play/rules/BubbleColor.h"
#include "play/rules/ReplayFile.h"
#include "record/RecordKeys.h"
#include "record/SaveDocument.h"

namespace {

using boostertest::BoosterTest;
using playtest::row;
using record::BoosterEffect;

// What the game's design gives each booster, written out apart from the table.
struct Expected {
    int tag;
    BoosterEffect effect;
    // The kind stays 0 for boosters that act on the board instead of loading a shot. The unlock
    // level counts from zero, one below what the player reads: the rainbow's 2 is shown as
    // "Unlocks at level 3".
    int shotKind, price, unlockLevel;
    const char* stockKey;
    const char* unlockKey;
    const char* name;
};
// Row order matters, because the test below pairs these rows with the table by index. The first
// booster's keys carry no number, while the others end in 2 to 6.
constexpr Expected kDesign[] = {
    {608, BoosterEffect::Shot, BUBBLE_RAINBOW, 5, 2, "BombCount", "BombItemEnable", "Rainbow"},
    {609, BoosterEffect::Shot, BUBBLE_SMALL_BOMB, 15, 5, "BombCount2", "BombItemEnable2", "Bomb"},
    {610, BoosterEffect::Shot, BUBBLE_BIG_BOMB, 25, 7, "BombCount3", "BombItemEnable3", "Big Bomb"},
    {611, BoosterEffect::Shot, BUBBLE_IRON, 40, 12, "BombCount4", "BombItemEnable4", "Line Bomb"},
    {612, BoosterEffect::Freeze, 0, 50, 19, "BombCount5", "BombItemEnable5", "Freeze"},
    {613, BoosterEffect::PushUp, 0, 80, 30, "BombCount6", "BombItemEnable6", "Push Up"},
};

TEST(BoosterTable, HoldsTheDesignsBoostersInTheBarsOrder) {
    // Stops the test on a size mismatch, since the loop runs to the table's size and a seventh row
    // there would read past the end of kDesign.
    ASSERT_EQ(record::kBoosters.size(), std::size(kDesign));
    for (std::size_t i = 0; i < record::kBoosters.size(); ++i) {
        const record::Booster& b = record::kBoosters[i];
        const Expected& e = kDesign[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(b.tag, e.tag);
        EXPECT_EQ(b.effect, e.effect);
        EXPECT_EQ(b.shotKind, e.shotKind);
        EXPECT_EQ(b.price, e.price);
        EXPECT_EQ(b.unlockLevel, e.unlockLevel);
        // The keys and names are C strings, so they are compared by their characters and not by
        // their addresses.
        EXPECT_STREQ(b.stockKey, e.stockKey);
        EXPECT_STREQ(b.unlockKey, e.unlockKey);
        EXPECT_STREQ(b.name, e.name);
    }
}

TEST(BoosterTable, EveryRowIsItsOwn) {
    std::set<int> tags, kinds;
    // Stock and unlock keys share one set, so a stock key that equals another row's unlock key is
    // caught too. The four pictures of each row share one set in the same way.
    std::set<std::string> keys, names, pictures;
    for (const record::Booster& b : record::kBoosters) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(tags.insert(b.tag).second) << "a tag names one booster";
        EXPECT_TRUE(keys.insert(b.stockKey).second);
        EXPECT_TRUE(keys.insert(b.unlockKey).second);
        EXPECT_TRUE(names.insert(b.name).second);
        for (const char* picture :
             {b.normalFrame, b.lockedFrame, b.offerPicture, b.lockedOfferPicture}) {
            EXPECT_TRUE(pictures.insert(picture).second) << picture;
        }
        EXPECT_GT(b.price, 0);
        if (b.effect == BoosterEffect::Shot) {
            EXPECT_TRUE(isSpecialShot(b.shotKind)) << "a shot loads a special bubble";
            EXPECT_TRUE(kinds.insert(b.shotKind).second) << "one slot per kind of shot";
            // Looks the booster up the other way, from the kind of shot back to the tag, which
            // gives one answer only while no two rows share a kind.
            EXPECT_EQ(shotBoosterTag(b.shotKind), b.tag);
        } else {
            EXPECT_EQ(b.shotKind, 0);
            EXPECT_EQ(boosterTag(b.effect), b.tag) << "one slot per board effect";
        }
        EXPECT_EQ(isShotBooster(b.tag), b.effect == BoosterEffect::Shot);
        // Compares addresses: the lookup must hand back the table's own row, not an equal copy.
        EXPECT_EQ(boosterOf(b.tag), &b);
    }
    // Boosters unlock in the bar's order, one level after another.
    EXPECT_TRUE(std::is_sorted(
        record::kBoosters.begin(), record::kBoosters.end(),
        [](const auto& a, const auto& b) { return a.unlockLevel <= b.unlockLevel; }));
}

TEST(BoosterTable, TheRecordsBoosterKeysAreTheTablesRows) {
    // Collects the names of the keys marked for writing at first launch, to be looked up per
    // booster below.
    std::set<std::string> written;
    for (const record::KeyInfo& info : record::keyTable()) {
        if (info.firstLaunch) written.insert(info.name);
    }
    const std::vector<std::string>& replayKeys = replayRecordKeys();
    for (const record::Booster& b : record::kBoosters) {
        SCOPED_TRACE(b.name);
        // Booster numbers count from one, so tag 608 is number 1 and tag 613 is number 6.
        const int n = boosterNumber(b);
        EXPECT_EQ(record::bombCountKey(n).name, b.stockKey);
        EXPECT_EQ(record::bombItemEnableKey(n).name, b.unlockKey);
        EXPECT_TRUE(written.count(b.stockKey) && written.count(b.unlockKey))
            << "the first launch writes both";
        EXPECT_NE(std::find(replayKeys.begin(), replayKeys.end(), b.stockKey), replayKeys.end());
        EXPECT_NE(std::find(replayKeys.begin(), replayKeys.end(), b.unlockKey), replayKeys.end());
        // An imported stock is bounded as a stock.
        EXPECT_TRUE(record::saveValueProblem(b.stockKey, std::int32_t{12}).empty());
        // An empty answer means the value is accepted, so a stock of 12 passes and -1 must come
        // back with a problem.
        EXPECT_FALSE(record::saveValueProblem(b.stockKey, std::int32_t{-1}).empty());
    }
    // The replay file holds gold, the level reached and lives, then each booster's two keys.
    EXPECT_EQ(replayKeys.size(), 3 + 2 * record::kBoosters.size());
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share one suite name.
class BoosterTableBarTest : public BoosterTest {};

TEST_F(BoosterTableBarTest, TheBarShowsExactlyTheTablesBoostersInItsOrder) {
    // SetUp unlocks all six boosters, so the last one is locked again before the bar is built.
    // Without this the locked picture would not be compared.
    record::record().set(record::bombItemEnableKey(6), false);
    playWithBar({row("rbrbrbrbrb")});
    engine::Node* menu = bar->getChildByTag(kBoosterMenuTag);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildren().size(), record::kBoosters.size());
    // Starts left of the screen so that the first slot passes; after that each slot must lie
    // strictly to the right of the one before.
    float lastX = -1;
    for (std::size_t i = 0; i < record::kBoosters.size(); ++i) {
        const record::Booster& b = record::kBoosters[i];
        SCOPED_TRACE(b.name);
        EXPECT_EQ(menu->getChildren()[i]->getTag(), b.tag);
        const bool unlocked = record::record().get(record::bombItemEnableKey(boosterNumber(b)));
        // A node without a picture gives an empty string here, which then fails the comparison
        // instead of stopping the test.
        const std::string shown = engine::dumpTree(*bar->slotSprite(b.tag)).value("image", "");
        EXPECT_EQ(shown, unlocked ? b.normalFrame : b.lockedFrame);
        EXPECT_GT(bar->slotSprite(b.tag)->getPositionX(), lastX) << "left to right";
        lastX = bar->slotSprite(b.tag)->getPositionX();
    }
}

}  // namespace
