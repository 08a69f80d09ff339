// The top bar on its own, on a layer of a running scene: the shown score rolling up one point
// per tick after each jump to the total before an award, the gold following the stored gold and
// the nuts, and the labels taking new text only when their number changes.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "game/play/PlayFieldFixture.h"
#include "play/scene/Hud.h"

namespace {

class HudTest : public playtest::PlayFieldTest {
  protected:
    // The bar over a level that started with `gold` stored.
    void standUp(int gold) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        step();
        ASSERT_TRUE(hud.buildBar(
            *layer, engine::MenuItemImage::create("top_button.png", "", nullptr), gold));
        ASSERT_TRUE(hud.buildLevelPlate(*layer, 12));
    }
    std::string score() const { return hud.scoreLabel()->getString(); }
    std::string gold() const { return hud.goldLabel()->getString(); }

    engine::Ref<engine::Layer> layer;
    Hud hud;
};

TEST_F(HudTest, TheShownScoreJumpsToTheTotalBeforeEachAwardAndCountsUpOnePerTick) {
    standUp(7);
    EXPECT_EQ(score(), "0");
    EXPECT_EQ(gold(), "7");
    EXPECT_EQ(hud.levelLabel()->getString(), "12");

    struct Tick {
        int jumpTo;  // the total before an award made this tick; -1 for none
        int score;
        const char* shown;
    };
    const Tick ticks[] = {
        {0, 3, "1"},      // 3 points from nothing: one per tick
        {-1, 3, "2"},     //
        {-1, 3, "3"},     //
        {-1, 3, "3"},     // caught up: it waits
        {-1, 5, "4"},     // an award without a jump rolls on from where it is
        {10, 40, "11"},   // a jump past what was shown: the next tick shows one above it
        {-1, 40, "12"},   //
        {40, 60, "41"},   // a jump before the roll-up has caught up skips the rest
        {-1, 60, "42"}};  //
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.shown);
        if (t.jumpTo >= 0) hud.jumpTo(t.jumpTo);
        hud.tick(t.score, 7);
        EXPECT_EQ(score(), t.shown);
        EXPECT_EQ(std::to_string(hud.shownScore()), t.shown);
    }
}

TEST_F(HudTest, ANutShowsAtOnceFromTheStartingGoldAndTheTickFromTheStoredGold) {
    standUp(40);
    hud.showNuts(1);
    EXPECT_EQ(gold(), "41");
    // Gold stored meanwhile (a reward during the level) shows from the next tick on; a nut
    // collected before that still counts from the gold the level started with.
    hud.tick(0, 50 + 1);
    EXPECT_EQ(gold(), "51");
    hud.showNuts(2);
    EXPECT_EQ(gold(), "42");
    hud.tick(0, 50 + 2);
    EXPECT_EQ(gold(), "52");
}

TEST_F(HudTest, ALabelTakesNewTextOnlyWhenItsNumberChanges) {
    standUp(40);
    hud.tick(2, 40);
    hud.tick(2, 40);
    ASSERT_EQ(score(), "2");
    // Text written over the labels stays as long as the numbers they show stay.
    hud.scoreLabel()->setString("x");
    hud.goldLabel()->setString("y");
    hud.tick(2, 40);
    hud.showNuts(0);
    EXPECT_EQ(score(), "x");
    EXPECT_EQ(gold(), "y");
    hud.tick(3, 41);
    EXPECT_EQ(score(), "3");
    EXPECT_EQ(gold(), "41");
}

}  // namespace
