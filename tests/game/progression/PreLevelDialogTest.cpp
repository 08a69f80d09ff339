// The pre-level dialog opened from the map's level buttons: the offers among the unlocked
// boosters, marking against the gold, the notice when gold is short, and the play button's
// purchase and level.
#include <algorithm>
#include <set>

#include "engine/NodeDump.h"
#include "game/progression/MapFixture.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "progression/PayLayer.h"

namespace {

class PreLevelDialogTest : public maptest::MapTest {
  protected:
    // The map with `unlocked` boosters unlocked (in slot order) and `gold`, and the dialog of
    // level 1 open and popped in.
    PayLayer* openDialog(int unlocked, int gold) {
        record::PlayerRecord& rec = record::record();
        for (int b = 1; b <= 6; ++b) rec.set(record::bombItemEnableKey(b), b <= unlocked);
        rec.set(record::kNutTotalCount, gold);
        if (!openMap()) return nullptr;
        seconds(1.1f);
        pressNode(*map->levelItem(0));
        dialog = dialogOn<PayLayer>(*map);
        EXPECT_NE(dialog, nullptr);
        seconds(0.7f);
        return dialog;
    }
    engine::MenuItem* priceButton(int tag) const {
        return dynamic_cast<engine::MenuItem*>(dialog->priceMenu()->getChildByTag(tag));
    }
    int notices() const {
        int n = 0;
        for (const engine::Ref<engine::Node>& child : dialog->getChildren()) {
            n += engine::dumpTree(*child).value("image", "") == "pop_up_box_small_bg.png";
        }
        return n;
    }
    std::set<int> offered() const {
        return {dialog->offeredSlots().begin(), dialog->offeredSlots().end()};
    }

    PayLayer* dialog = nullptr;
};

TEST_F(PreLevelDialogTest, WithFewerThanThreeUnlockedTheFirstThreeAreOfferedAndTheLockedOneIsDead) {
    ASSERT_NE(openDialog(2, 100), nullptr);
    EXPECT_EQ(offered(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(priceButton(608)->isEnabled());
    EXPECT_TRUE(priceButton(609)->isEnabled());
    EXPECT_FALSE(priceButton(610)->isEnabled());
    const std::string tree = engine::dumpTree(*dialog).dump();
    EXPECT_NE(tree.find("shop_icon03_2.png"), std::string::npos) << "the locked picture";
    EXPECT_EQ(tree.find("shop_icon05_2.png"), std::string::npos);
    pressNode(*priceButton(610));
    EXPECT_EQ(dialog->marks().available, 100);
    EXPECT_EQ(notices(), 0);
}

TEST_F(PreLevelDialogTest, WithAllSixUnlockedAnyThreeDifferentBoostersAreOffered) {
    std::set<int> seen;
    for (int round = 0; round < 6; ++round) {
        ASSERT_NE(openDialog(6, 100), nullptr);
        EXPECT_EQ(offered().size(), 3u);
        for (int slot : dialog->offeredSlots()) seen.insert(slot);
    }
    EXPECT_GT(seen.size(), 3u) << "six deals in one second still differ";
}

TEST_F(PreLevelDialogTest, MarksBeyondTheGoldShowTheNoticeAndUnmarkingGivesTheGoldBack) {
    ASSERT_NE(openDialog(3, 20), nullptr);
    pressNode(*priceButton(608));
    pressNode(*priceButton(609));
    EXPECT_EQ(dialog->marks().available, 0);
    pressNode(*priceButton(610));
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(logCount("you have to get more nut!!"), 1);
    EXPECT_FALSE(dialog->marks().marked[2]);
    EXPECT_EQ(dialog->marks().available, 0);
    pressNode(*priceButton(609));
    EXPECT_EQ(dialog->marks().available, 15);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 20) << "marks store nothing";
    seconds(2);
    EXPECT_EQ(notices(), 0) << "the notice goes by itself";
}

TEST_F(PreLevelDialogTest, PlayBuysExactlyTheMarkedBoostersAndEntersTheLevel) {
    struct Case {
        std::vector<int> marks;
        int gold;
        std::array<int, 6> stocks;
    };
    for (Case c : {Case{{608, 610}, 70, {1, 0, 1, 0, 0, 0}}, Case{{}, 100, {}}}) {
        SCOPED_TRACE(c.marks.size());
        record::PlayerRecord& rec = record::record();
        for (int b = 1; b <= 6; ++b) rec.set(record::bombCountKey(b), 0);
        ASSERT_NE(openDialog(3, 100), nullptr);
        for (int tag : c.marks) pressNode(*priceButton(tag));
        pressNode(*dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
        EXPECT_EQ(rec.get(record::kNutTotalCount), c.gold);
        for (int b = 1; b <= 6; ++b) {
            EXPECT_EQ(rec.get(record::bombCountKey(b)), c.stocks[static_cast<std::size_t>(b - 1)]);
        }
        seconds(1);
        engine::Scene* running = director().getRunningScene();
        ASSERT_NE(running, nullptr);
        EXPECT_NE(dynamic_cast<GameScene*>(running->getChildren().front().get()), nullptr);
        EXPECT_EQ(curLevel, 0);
    }
}

TEST_F(PreLevelDialogTest, WithoutALifePlayDoesNothingButSaySo) {
    ASSERT_NE(openDialog(3, 100), nullptr);
    pressNode(*priceButton(608));
    setLives(0);
    pressNode(*dialog->menu()->getChildByTag(ui::kDialogMainButtonTag));
    EXPECT_EQ(logCount("you have to get more life!!"), 1);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 100);
    EXPECT_EQ(dialogOn<PayLayer>(*map), dialog);
}

}  // namespace
