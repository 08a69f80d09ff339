// The hint key on a fixture board: the guide shows the bot's best shot for the ready bubble,
// pulses, fires nothing and is gone after two seconds; a shot fired along it lands in its ring.
// With hints off, during the intro or while a shot flies, the key does nothing. The on-screen
// button, there only when asked for, shows the same guide.
#include "play/bot/HintGuide.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/play/DrawnFixture.h"
#include "game/play/GamePlayFixture.h"
#include "play/bot/AutoPlayer.h"
#include "play/scene/PlayOptions.h"
#include "ui/Services.h"

namespace {

class HintGuideTest : public playtest::Drawn<playtest::GamePlayTest> {
  protected:
    void SetUp() override {
        Drawn::SetUp();
        ui::services().provide<HintShower>(std::make_shared<BotHints>());
    }
    void pressH() {
        director().queueKey(engine::KeyEvent{engine::Key::H});
        step();
    }
    AimPreview* guide() const { return dynamic_cast<AimPreview*>(game->getChildByTag(kHintTag)); }
};

// Two reds with a gap beside them: the best red shot joins them and clears three.
const std::vector<std::vector<std::string>> kBoard = {playtest::row("bbbbbbbbbb"),
                                                      playtest::row("bbbbrr.bbb")};

TEST_F(HintGuideTest, ShowsTheBestShotPulsingForTwoSecondsAndFiresNothing) {
    play(kBoard);
    game->getReadyBubble()->setBubbleColor(BUBBLE_RED);
    const int bubbles = static_cast<int>(game->getBubbleLayer()->getBubbleList().size());
    ShotPlanner planner;
    const ShotPlan plan = planForScene(*game, planner, PlanOptions{.allowSwap = false});
    ASSERT_TRUE(plan.found);
    EXPECT_EQ(plan.outcome.cleared, 3);

    pressH();
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->outlinedCell(), plan.landing);
    EXPECT_EQ(logCount("play: hint aim"), 1);
    std::set<int> opacities;
    for (int frame = 0; frame < 100; ++frame) {
        ASSERT_NE(guide(), nullptr) << "gone after " << frame << " frames";
        opacities.insert(guide()->getOpacity());
        step();
    }
    EXPECT_GT(opacities.size(), 5u) << "the guide does not pulse";
    EXPECT_FALSE(game->isFlying());
    EXPECT_EQ(static_cast<int>(game->getBubbleLayer()->getBubbleList().size()), bubbles);
    step(30);  // past two seconds
    EXPECT_EQ(guide(), nullptr);

    // Fired along the hint, the shot lands in the ring and clears the three reds.
    pressH();
    ASSERT_NE(guide(), nullptr);
    const RowCol ring = *guide()->outlinedCell();
    fire(plan.release, BUBBLE_RED);
    EXPECT_EQ(guide(), nullptr) << "a fired shot takes the hint away";
    EXPECT_FALSE(game->getBubbleLayer()->getBoardCells().isOccupied(ring));
    EXPECT_GT(logCount("play: hint aim"), 1);
}

TEST_F(HintGuideTest, TheKeyDoesNothingWithHintsOffInTheIntroOrDuringAFlight) {
    struct Case {
        const char* name;
        bool hints;
        bool inIntro;
        bool inFlight;
    };
    const Case cases[] = {{"hints off", false, false, false},
                          {"intro", true, true, false},
                          {"in flight", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playOptions().hints = c.hints;
        if (c.inIntro) {
            writeLevel(1, playtest::levelPlist(kBoard));
            ASSERT_TRUE(openLevel(1));
            step();
            game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
            ASSERT_EQ(game->getGameState(), GameState::Intro);
        } else {
            play(kBoard);
        }
        if (c.inFlight) {
            tap({300, 900});
            step(3);
            ASSERT_TRUE(game->isFlying());
        }
        pressH();
        EXPECT_EQ(guide(), nullptr);
        EXPECT_EQ(logCount("play: hint aim"), 0);
    }
}

// The button beside the fox exists only with hints and the button both on; a tap on it shows
// the guide the H key would, and neither aims, fires nor swaps.
TEST_F(HintGuideTest, TheButtonShowsTheKeysGuideAndIsThereOnlyWhenAskedFor) {
    struct Case {
        bool hints;
        bool button;
    };
    const Case cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("hints ") + (c.hints ? "on" : "off") + ", button " +
                     (c.button ? "on" : "off"));
        playOptions().hints = c.hints;
        playOptions().hintButton = c.button;
        play(kBoard);
        engine::Node* button = game->getChildByTag(kHintButtonTag);
        if (!(c.hints && c.button)) {
            EXPECT_EQ(button, nullptr);
            continue;
        }
        ASSERT_NE(button, nullptr);
        game->getReadyBubble()->setBubbleColor(BUBBLE_RED);
        Bubble* ready = game->getReadyBubble();
        Bubble* waiting = game->getWaitBubble();
        const int bubbles = static_cast<int>(game->getBubbleLayer()->getBubbleList().size());
        ShotPlanner planner;
        const ShotPlan plan = planForScene(*game, planner, PlanOptions{.allowSwap = false});
        ASSERT_TRUE(plan.found);

        tap(button->getPosition());
        step();  // the button answers on the frame after the tap
        ASSERT_NE(guide(), nullptr);
        EXPECT_EQ(guide()->outlinedCell(), plan.landing);
        EXPECT_EQ(logCount("play: hint aim"), 1);
        step(30);
        EXPECT_FALSE(game->isFlying());
        EXPECT_EQ(game->getGameState(), GameState::Playing) << "a shot was fired";
        EXPECT_EQ(game->getReadyBubble(), ready);
        EXPECT_EQ(game->getWaitBubble(), waiting);
        EXPECT_EQ(static_cast<int>(game->getBubbleLayer()->getBubbleList().size()), bubbles);
    }
}

}  // namespace
