// The map's head-up display: the star total out of 330, the keys, and the gold bar counting one
// unit a frame toward the stored gold with a pulse on arrival, and opening the gold dialog.
#include "game/progression/MapFixture.h"
#include "progression/BuyLifeLayer.h"
#include "progression/GoldCount.h"
#include "ui/BuyGoldLayer.h"

namespace {

// Checks the gold-counting rule as a plain function first, then the head-up display of a running
// map. The map tests write player-record values, open the map, let frames pass and read the labels
// back. What is written before openMap is what the display starts from; later writes reach the
// gold and lives bars only as frames run, and leave the key label alone. Each openMap builds a new
// scene, so pointers into the earlier map must be fetched again.
TEST(GoldCount, OneUnitAFrameTowardTheStoredGoldAndAPulseOnArrival) {
    struct Case {
        int shown, stored;
        goldcount::Step step;
    };
    // Arrival is reported only by the step that reaches the stored value: 249 of 250 gives 250
    // with arrival, while 5 of 5 reports none, so a resting bar does not keep pulsing. Counting
    // down works alike: 10 to 9 arrives, 100 to 20 only gets to 99.
    for (Case c : {Case{5, 5, {5, false}}, Case{0, 250, {1, false}}, Case{249, 250, {250, true}},
                   Case{10, 9, {9, true}}, Case{100, 20, {99, false}}}) {
        SCOPED_TRACE(testing::Message() << c.shown << " " << c.stored);
        const goldcount::Step s = goldcount::goldStep(c.shown, c.stored);
        EXPECT_EQ(s.shown, c.step.shown);
        EXPECT_EQ(s.arrived, c.step.arrived);
    }
}

class MapHudTest : public maptest::MapTest {};

TEST_F(MapHudTest, StarsOutOf330AndTheKeysAsTheyWereOnEntering) {
    record::record().set(record::kGameKey, 4);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->hud()->starLabel()->getString(), "0");
    EXPECT_EQ(map->hud()->keyLabel()->getString(), "4");
    record::record().set(record::kGameKey, 5);
    record::record().set(record::kStarTotalCount, 12);
    seconds(1);
    EXPECT_EQ(map->hud()->keyLabel()->getString(), "4") << "read once, on entering";
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->hud()->keyLabel()->getString(), "5");
    EXPECT_EQ(map->hud()->starLabel()->getString(), "12");
}

// The part of the screen a node covers.
engine::Rect screenBox(const engine::Node& node) {
    // Both corners go through the node's world transform, so any scale on the node or its parents
    // is in the resulting size.
    const engine::Vec2 low = node.convertToWorldSpace({0, 0});
    const engine::Size size = node.getContentSize();
    const engine::Vec2 high = node.convertToWorldSpace({size.width, size.height});
    return {low, {high.x - low.x, high.y - low.y}};
}

// The key count stands on its badge whole, up to two digits: the badge is the label's sibling
// at the same place.
TEST_F(MapHudTest, TheKeyCountFitsOnItsBadge) {
    for (int keys : {1, 12, 99}) {
        SCOPED_TRACE(keys);
        record::record().set(record::kGameKey, keys);
        ASSERT_NE(openMap(), nullptr);
        engine::LabelAtlas* label = map->hud()->keyLabel();
        const engine::Node* badge = nullptr;
        for (const engine::Ref<engine::Node>& sibling : label->getParent()->getChildren()) {
            // The label is at its own position too, so it has to be excluded before positions are
            // compared.
            if (sibling.get() != label && sibling->getPosition() == label->getPosition())
                badge = sibling.get();
        }
        ASSERT_NE(badge, nullptr);
        const engine::Rect count = screenBox(*label), under = screenBox(*badge);
        EXPECT_GE(count.minX(), under.minX());
        EXPECT_LE(count.maxX(), under.maxX());
        EXPECT_GE(count.minY(), under.minY());
        EXPECT_LE(count.maxY(), under.maxY());
    }
}

TEST_F(MapHudTest, GoldCountsOneUnitAFrameAndPulsesOnceAtTheEnd) {
    record::record().set(record::kNutTotalCount, 0);
    ASSERT_NE(openMap(), nullptr);
    MainMenuGoldUi* gold = map->hud()->goldBar();
    record::record().set(record::kNutTotalCount, 250);
    // From 0, 249 frames at one unit each stop one short of 250, the last moment at which the
    // scale must still be untouched.
    step(249);
    EXPECT_EQ(gold->shownGold(), 249);
    EXPECT_EQ(gold->goldLabel()->getScale(), 1.0f) << "no pulse on the way";
    // The first of these frames reaches 250; the others give the pulse time to enlarge the label.
    step(3);
    EXPECT_EQ(gold->goldLabel()->getString(), "250");
    EXPECT_GT(gold->goldLabel()->getScale(), 1.0f);
    record::record().set(record::kNutTotalCount, 240);  // spent in a dialog
    // 250 down to 240 is ten units, hence ten frames.
    step(10);
    EXPECT_EQ(gold->shownGold(), 240);
}

TEST_F(MapHudTest, TheGoldBarOpensTheGoldDialogAboveItselfAndClosingLeavesTheMap) {
    ASSERT_NE(openMap(), nullptr);
    MainMenuGoldUi* gold = map->hud()->goldBar();
    pressNode(*gold->goldLabel()->getParent());  // the bar's background
    BuyGoldLayer* dialog = dialogOn<BuyGoldLayer>(*gold);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 10);
    EXPECT_EQ(gold->getLocalZOrder(), MainMenuGoldUi::kRaisedDepth);
    seconds(0.7f);
    dialog->closeCallback(nullptr);
    // The dialog is looked for again only after a frame has passed since the close.
    step();
    EXPECT_EQ(dialogOn<BuyGoldLayer>(*gold), nullptr);
    EXPECT_TRUE(map->isRunning());
}

TEST_F(MapHudTest, TheLivesBarSellsALifeInItsOwnDialogAndCountsItAtItsNextTick) {
    setLives(4);
    record::record().set(record::kNutTotalCount, 80);
    ASSERT_NE(openMap(), nullptr);
    GameLifeUi* lives = map->hud()->livesBar();
    ASSERT_EQ(map->hud()->getChildByTag(MainMenuUiLayer::kLivesBarTag), lives);
    press({720 / 4.5f, 1280 / 1.05f});  // the bar's background
    BuyLifeLayer* shop = dialogOn<BuyLifeLayer>(*lives);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 10);
    seconds(0.7f);
    pressNode(*shop->menu()->getChildByTag(ui::kDialogMainButtonTag));
    // The record changes with the tap, but the label is checked only after the wait, which covers
    // both the dialog's closing and the bar's next tick.
    EXPECT_EQ(record::record().get(record::kLifeCount), 5);
    seconds(1.7f);
    EXPECT_EQ(dialogOn<BuyLifeLayer>(*lives), nullptr);
    EXPECT_EQ(lives->lifeLabel()->getString(), "5");
    EXPECT_TRUE(lives->fullSign()->isVisible());
}

}  // namespace
