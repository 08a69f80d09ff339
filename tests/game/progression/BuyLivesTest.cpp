// Buying lives: the buy-lives dialog's sale, refusals and 1.6 s close, and the no-more-lives
// dialog leading to it in its own place; opened by name as their openers do.
#include "engine/scene/NodeDump.h"
#include "game/progression/MapFixture.h"
#include "progression/BuyLifeLayer.h"
#include "progression/noMoreLifeLayer.h"
#include "ui/ScreenRegistry.h"

namespace {

// Each test sets lives and gold in the shared player record, opens a map and taps the dialog's own
// buttons, then reads the result back from the record and the notice picture.
class BuyLivesTest : public maptest::MapTest {
  protected:
    // Lives and gold are written before the map opens, so the map and dialog start from them. The
    // result is null if the map does not open or the dialog is not a BuyLifeLayer, so callers
    // assert on it first.
    BuyLifeLayer* openShop(int lives, int gold) {
        record::PlayerRecord& rec = record::record();
        setLives(lives);
        rec.set(record::kNutTotalCount, gold);
        if (!openMap()) return nullptr;
        auto* shop =
            dynamic_cast<BuyLifeLayer*>(ui::dialogs().open(ui::Dialog::BuyLives, *map, 10).get());
        seconds(0.7f);
        return shop;
    }
    void pressBuy(BuyLifeLayer& shop) {
        pressNode(*shop.menu()->getChildByTag(ui::kDialogMainButtonTag));
    }
    // Finds the notice by dumping the dialog's direct children and matching the box picture, then
    // returns the picture of that box's first child. With no notice up the result is empty, which
    // fails a comparison with a picture name.
    static std::string noticeText(engine::Node& dialog) {
        std::string text;
        for (const engine::Ref<engine::Node>& child : dialog.getChildren()) {
            const nlohmann::json tree = engine::dumpTree(*child);
            if (tree.value("image", "") == "pop_up_box_small_bg.png") {
                text = tree["children"][0].value("image", "");
            }
        }
        return text;
    }
};

// Gold is exactly the price: 80 - 80 leaves 0 and 4 lives become 5, so a check that wanted more
// than the price would fail here.
TEST_F(BuyLivesTest, OneLifeForEightyGoldThenTheDialogClosesAfterOnePointSixSeconds) {
    BuyLifeLayer* shop = openShop(4, 80);
    ASSERT_NE(shop, nullptr);
    pressBuy(*shop);
    record::PlayerRecord& rec = record::record();
    EXPECT_EQ(rec.get(record::kLifeCount), 5);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 0);
    EXPECT_EQ(noticeText(*shop), "pop_up_box_small_text03.png");
    // 1.5 s is just short of the close and the next 0.1 s reaches 1.6 s, which pins the delay from
    // both sides.
    seconds(1.5f);
    EXPECT_EQ(dialogOn<BuyLifeLayer>(*map), shop);
    seconds(0.1f);
    EXPECT_EQ(dialogOn<BuyLifeLayer>(*map), nullptr);
}

TEST_F(BuyLivesTest, NothingIsSoldWithFullLivesOrShortGoldAndTheDialogStays) {
    struct Case {
        int lives, gold;
        const char* notice;
        const char* log;
    };
    // Each case fails on one condition alone: 5 lives with plenty of gold, then 3 lives with 79
    // gold, one short of the price.
    for (Case c : {Case{5, 1000, "pop_up_box_small_text01.png", "life enought!!"},
                   Case{3, 79, "pop_up_box_small_text04.png", "you have to get more nut!!"}}) {
        SCOPED_TRACE(c.lives);
        BuyLifeLayer* shop = openShop(c.lives, c.gold);
        ASSERT_NE(shop, nullptr);
        pressBuy(*shop);
        EXPECT_EQ(record::record().get(record::kLifeCount), c.lives);
        EXPECT_EQ(record::record().get(record::kNutTotalCount), c.gold);
        EXPECT_EQ(noticeText(*shop), c.notice);
        EXPECT_GE(logCount(c.log), 1);
        // Longer than the 1.6 s close after a sale, so a refusal that started that close would be
        // caught.
        seconds(2);
        EXPECT_EQ(dialogOn<BuyLifeLayer>(*map), shop);
        EXPECT_TRUE(
            dynamic_cast<engine::MenuItem*>(shop->menu()->getChildByTag(ui::kDialogMainButtonTag))
                ->isEnabled())
            << "it can be tried again";
        EXPECT_EQ(dialogOn<noMoreLifeLayer>(*map), nullptr);
    }
}

TEST_F(BuyLivesTest, ASecondTapDuringTheCloseBuysNothingMore) {
    BuyLifeLayer* shop = openShop(2, 500);
    ASSERT_NE(shop, nullptr);
    pressBuy(*shop);
    seconds(0.5f);
    // The dialog is still up 0.5 s into its close. One sale gives 2 + 1 = 3 lives and 500 - 80 =
    // 420 gold; a second would leave 4 and 340.
    pressBuy(*shop);
    EXPECT_EQ(record::record().get(record::kLifeCount), 3);
    EXPECT_EQ(record::record().get(record::kNutTotalCount), 420);
}

TEST_F(BuyLivesTest, TheNoMoreLivesDialogGivesItsPlaceToTheShop) {
    // With no lives left, tapping a level brings up the notice.
    setLives(0);
    ASSERT_NE(openMap(), nullptr);
    seconds(1.1f);
    pressNode(*map->levelItem(0));
    noMoreLifeLayer* notice = dialogOn<noMoreLifeLayer>(*map);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 100);
    seconds(0.7f);
    pressNode(*notice->menu()->getChildByTag(ui::kDialogMainButtonTag));
    EXPECT_EQ(dialogOn<noMoreLifeLayer>(*map), nullptr);
    BuyLifeLayer* shop = dialogOn<BuyLifeLayer>(*map);
    ASSERT_NE(shop, nullptr);
    // The shop has the same depth, 100, that the notice had.
    EXPECT_EQ(shop->getLocalZOrder(), 100);
}

}  // namespace
