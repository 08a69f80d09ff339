// The treasure boxes as the player meets them, driven by taps: the deal and its sweep, an
// opening from the tap to the award presented, what is written and when, a new deal after four
// openings, the buy-keys button with and without the gold, and Next.
#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Scene.h"
#include "game/play/GamePlayFixture.h"
#include "progression/GameAwardScene.h"
#include "progression/MainMenuGoldUi.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/ScreenSetup.h"
#include "ui/BuyGoldLayer.h"
#include "ui/ScreenRegistry.h"

namespace {

// From the tap to the end of the presentation: 0.65 s of lock, 0.3 s of sparkle, 0.6 s of
// flight and 2 s of fading, and the frame the button waits before calling.
constexpr int kOpeningFrames = 215;
// The boxes grow in and the sweep crosses the screen in 1 s.
constexpr int kDealFrames = 62;

class GameAwardSceneTest : public playtest::GamePlayTest {
  protected:
    // The base set-up runs first. The screens must be registered before open() asks for one by
    // name, and the first-launch values give each test a known record, which it then overrides
    // where it needs to.
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
        rec.writeFirstLaunchValues();
    }
    // The frame stepped here lets the replaced scene start running before running() looks for it.
    GameAwardScene* open() {
        director().replaceScene(ui::screens().make(ui::Screen::TreasureBox));
        step();
        return running();
    }
    // The layer is the first child of the running scene. Null means there is no scene, an empty
    // one or a different screen, so this also tells whether the player has left the boxes.
    GameAwardScene* running() const {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GameAwardScene*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    // Taps the node's centre, converted to world coordinates, with press and release in separate
    // frames. The second frame after the release is for the button, which waits one before calling
    // its action.
    void tapOn(engine::Node& node) {
        const engine::Size s = node.getContentSize();
        const engine::Vec2 at = node.convertToWorldSpace({s.width / 2, s.height / 2});
        director().queueTouch(engine::TouchPhase::Began, at);
        step();
        director().queueTouch(engine::TouchPhase::Ended, at);
        step(2);
    }
    // A box's tag is the number of the award inside it. Duplicates would collapse in the set, so a
    // size of 9 proves nine different awards.
    static std::set<int> dealt(GameAwardScene& a) {
        std::set<int> tags;
        for (const auto& box : a.boxMenu()->getChildren()) tags.insert(box->getTag());
        return tags;
    }
    // An opened box leaves the menu, so repeated calls give the next unopened one. The menu must
    // not be empty.
    static engine::Node* firstBox(GameAwardScene& a) {
        return a.boxMenu()->getChildren().front().get();
    }
    record::PlayerRecord& rec = record::record();
};

TEST_F(GameAwardSceneTest, NineDifferentAwardsAreDealtAndTheBoxesOpenAfterTheSweep) {
    GameAwardScene* a = open();
    ASSERT_TRUE(a);
    const std::set<int> tags = dealt(*a);
    EXPECT_EQ(tags.size(), 9u);
    for (int tag : tags) {
        EXPECT_GE(tag, 0);
        EXPECT_LT(tag, awards::kAwardCount);
        ASSERT_TRUE(a->awardIcon(tag));
        EXPECT_FALSE(a->awardIcon(tag)->isVisible());
    }
    // Taps are locked out until the deal's sweep has passed; the same check is made again after
    // kDealFrames.
    EXPECT_FALSE(a->boxMenu()->isEnabled());
    step(kDealFrames);
    EXPECT_TRUE(a->boxMenu()->isEnabled());
    EXPECT_EQ(a->keyLabel()->getString(), "1");
    EXPECT_FALSE(a->buyKeysButton()->isVisible());
}

TEST_F(GameAwardSceneTest, WithoutAKeyATapOnlyPulsesTheBuyButton) {
    rec.set(record::kGameKey, 0);
    GameAwardScene* a = open();
    ASSERT_TRUE(a);
    step(kDealFrames);
    EXPECT_TRUE(a->buyKeysButton()->isVisible());
    const std::set<int> before = dealt(*a);
    const int gold = rec.get(record::kNutTotalCount);
    tapOn(*firstBox(*a));
    // One more frame lets the pulse begin, so the scale is already above 1; 20 frames later it
    // must be back to exactly its resting size.
    step();
    EXPECT_GT(a->buyKeysButton()->getScale(), 1.0f);
    step(20);
    EXPECT_FLOAT_EQ(a->buyKeysButton()->getScale(), 1.0f);
    EXPECT_EQ(dealt(*a), before);
    EXPECT_EQ(a->opened(), 0);
    EXPECT_TRUE(a->boxMenu()->isEnabled());
    EXPECT_EQ(rec.get(record::kGameKey), 0);
    EXPECT_EQ(rec.get(record::kNutTotalCount), gold);
}

TEST_F(GameAwardSceneTest, AnOpeningCreditsAtOnceThenPresentsTheAward) {
    // Two keys, so one is left after the opening and the key count can be told from an empty one.
    rec.set(record::kGameKey, 2);
    GameAwardScene* a = open();
    ASSERT_TRUE(a);
    step(kDealFrames);
    engine::Node* box = firstBox(*a);
    const int award = box->getTag();
    const awards::Award& what = awards::award(award);
    // Read before the tap, because the credit is written as soon as the box is tapped.
    const int before = rec.get(*what.key);
    tapOn(*box);
    // The key is spent before the award is added. If the award is itself keys, the expected count
    // starts from 2 - 1 = 1, so 3 keys would give 4; other awards start from the value read before
    // the tap.
    const int after =
        what.key == &record::kGameKey ? 1 + what.amount : awards::valueAfterAward(award, before);
    EXPECT_EQ(rec.get(*what.key), after);
    EXPECT_EQ(rec.get(record::kGameKey), what.key == &record::kGameKey ? after : 1);
    EXPECT_EQ(logCount("Tag = " + std::to_string(award) + " : " + what.key->name + " = " +
                       std::to_string(after)),
              1);
    EXPECT_EQ(a->opened(), 1);
    EXPECT_FALSE(a->boxMenu()->isEnabled()) << "no second box while one opens";

    // 60 frames are about 1 s: the 0.65 s lock and 0.3 s sparkle end at 0.95 s, and the flight
    // runs on to 1.55 s.
    step(60);  // the lock is off, the award on its way to the middle
    EXPECT_TRUE(played("sounds/xing.mp3"));
    EXPECT_FALSE(a->boxMenu()->getChildByTag(award));
    ASSERT_TRUE(a->awardIcon(award));
    EXPECT_TRUE(a->awardIcon(award)->isVisible());
    EXPECT_TRUE(a->flash()->isVisible());
    // The rest of the 215 frames, after which the icon is gone and the eight remaining boxes can
    // be tapped again.
    step(kOpeningFrames - 60);
    EXPECT_FALSE(a->awardIcon(award));
    EXPECT_TRUE(a->boxMenu()->isEnabled());
    EXPECT_EQ(dealt(*a).size(), 8u);
    // Read again at the end, so a second credit made by the presentation would show.
    EXPECT_EQ(rec.get(*what.key), after) << "credited once";
}

TEST_F(GameAwardSceneTest, TheFourthOpeningIsFollowedByANewDeal) {
    // More keys than the four openings need, so running out cannot be what stops them.
    rec.set(record::kGameKey, 10);
    GameAwardScene* a = open();
    ASSERT_TRUE(a);
    step(kDealFrames);
    for (int i = 0; i < 4; ++i) {
        tapOn(*firstBox(*a));
        // The menu is disabled while an award is presented, so the next tap has to wait for the
        // whole presentation.
        step(kOpeningFrames);
    }
    EXPECT_EQ(logCount("clickAwardMax = 4"), 1);
    // The new deal resets the count and fills the menu back up to nine, where four openings alone
    // would leave five. Its boxes are locked until their own sweep is over.
    EXPECT_EQ(a->opened(), 0);
    EXPECT_EQ(dealt(*a).size(), 9u);
    EXPECT_FALSE(a->boxMenu()->isEnabled());
    step(kDealFrames);
    EXPECT_TRUE(a->boxMenu()->isEnabled());
}

TEST_F(GameAwardSceneTest, ThreeKeysFor150GoldOrTheGoldDialog) {
    rec.set(record::kGameKey, 0);
    // One gold short of the price, so the tap opens the gold dialog and leaves both gold and keys
    // as they were.
    rec.set(record::kNutTotalCount, 149);
    GameAwardScene* a = open();
    ASSERT_TRUE(a);
    step(kDealFrames);
    tapOn(*a->buyKeysButton());
    BuyGoldLayer* dialog = nullptr;
    for (const auto& child : a->getChildren()) {
        if (auto* d = dynamic_cast<BuyGoldLayer*>(child.get())) dialog = d;
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), GameAwardScene::kGoldDialogDepth);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 149);
    EXPECT_EQ(rec.get(record::kGameKey), 0);
    // The dialog is closed and a frame run before the next tap, so that the tap meets the button
    // with no dialog over it.
    dialog->closePlain();
    step();

    rec.set(record::kNutTotalCount, 150);
    tapOn(*a->buyKeysButton());
    // The record takes the whole price at once, 150 - 150 = 0, and the buy button hides now that
    // there are keys.
    EXPECT_EQ(rec.get(record::kNutTotalCount), 0);
    EXPECT_EQ(rec.get(record::kGameKey), 3);
    EXPECT_EQ(a->keyLabel()->getString(), "3");
    EXPECT_FALSE(a->buyKeysButton()->isVisible());
    // The gold bar counts the price off one unit a frame.
    MainMenuGoldUi* gold = nullptr;
    for (const auto& child : a->getChildren()) {
        if (auto* g = dynamic_cast<MainMenuGoldUi*>(child.get())) gold = g;
    }
    ASSERT_TRUE(gold);
    // Only the few frames of the tap have passed, so the bar still shows over 140 although the
    // record holds 0. The 150 frames that follow are enough to count off all 150 units.
    EXPECT_GT(gold->shownGold(), 140);
    step(150);
    EXPECT_EQ(gold->goldLabel()->getString(), "0");
}

TEST_F(GameAwardSceneTest, NextLeadsToTheMapOrStaysWhenThereIsNone) {
    GameAwardScene* a = open();
    ASSERT_TRUE(a);
    engine::Node* next =
        a->getChildByTag(GameAwardScene::kButtonMenuTag)->getChildByTag(GameAwardScene::kNextTag);
    ASSERT_TRUE(next);
    // A map that cannot be made (a picture of it missing) leaves the player on the boxes.
    ui::screens().add(ui::Screen::LevelMap, [](int) { return engine::Ref<engine::Scene>(); });
    tapOn(*next);
    // The same layer is still running, so the button found above can be tapped again below.
    EXPECT_EQ(running(), a);
    EXPECT_EQ(logCount("award: [next] no level map"), 1);

    engine::Ref<engine::Scene> map = engine::Scene::create();
    // Adding the screen again replaces the maker that failed. This one hands out a scene the test
    // holds, so the running scene can be compared with it by address.
    ui::screens().add(ui::Screen::LevelMap, [map](int) { return map; });
    tapOn(*next);
    EXPECT_EQ(director().getRunningScene(), map.get());
}

}  // namespace
