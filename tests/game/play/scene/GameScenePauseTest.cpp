// Pausing a level: the pause button, the back key and a lost window focus stop exactly the
// scene's own timers and actions, its board's and the music, and "msg_pause" from the dialog's
// resume lets all of them go on where they were.
#include <gtest/gtest.h>

#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "game/play/GamePlayFixture.h"
#include "shell/GameApp.h"
#include "ui/ScreenRegistry.h"

namespace {

class GameScenePauseTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        ui::dialogs().add(ui::Dialog::Pause, [this](engine::Node& parent, int) {
            ++pauseDialogs;
            engine::Ref<engine::Layer> layer = engine::Layer::create();
            parent.addChild(layer, 10);
            return engine::Ref<engine::Node>(layer);
        });
    }
    // A shot fired toward the top and stepped a few frames into its flight.
    void shotInFlight() {
        game = play({playtest::row("rrbb.rrbb.")}, false);
        shot = game->getReadyBubble();
        director().queueTouch(engine::TouchPhase::Began, {360, 900});
        step();
        director().queueTouch(engine::TouchPhase::Ended, {360, 900});
        step(6);
        ASSERT_TRUE(game->isFlying());
    }
    static bool musicPlaying() { return engine::AudioEngine::shared().isBackgroundMusicPlaying(); }
    int pauseDialogs = 0;
};

enum class Pauser { Button, BackKey, Background };

class PauseBy : public GameScenePauseTest, public ::testing::WithParamInterface<Pauser> {};

TEST_P(PauseBy, AFlightInMidAirWaitsAndGoesOnWhereItWas) {
    shotInFlight();
    GameApp app;
    switch (GetParam()) {
        case Pauser::Button:
            game->pauseCallback(nullptr);
            break;
        case Pauser::BackKey:
            director().queueBackKey();
            step();
            break;
        case Pauser::Background:
            app.applicationDidEnterBackground();
            app.applicationWillEnterForeground();
            break;
    }
    EXPECT_EQ(pauseDialogs, 1);
    EXPECT_FALSE(game->isKeypadEnabled());
    EXPECT_FALSE(musicPlaying());
    const engine::Vec2 at = shot->getPosition();
    const float boardY = game->getBubbleLayer()->getPositionY();
    step(90);
    EXPECT_EQ(shot->getPosition(), at);
    EXPECT_EQ(game->getBubbleLayer()->getPositionY(), boardY);
    // While paused the back key opens nothing more.
    director().queueBackKey();
    step();
    EXPECT_EQ(pauseDialogs, 1);

    engine::NotificationCenter::shared().postNotification("msg_pause");
    EXPECT_TRUE(game->isKeypadEnabled());
    EXPECT_TRUE(musicPlaying());
    step();
    // One frame of flight on: 50 units along the shot's way, from where it stopped.
    EXPECT_NEAR((shot->getPosition() - at).length(), 50, 0.01);
    for (int i = 0; i < 200 && game->isFlying(); ++i) step();
    EXPECT_FALSE(game->isFlying());
    EXPECT_LT(game->getBubbleLayer()->getPositionY(), boardY);
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseBy,
                         ::testing::Values(Pauser::Button, Pauser::BackKey, Pauser::Background),
                         [](const auto& info) {
                             return info.param == Pauser::Button    ? std::string("button")
                                    : info.param == Pauser::BackKey ? std::string("back_key")
                                                                    : std::string("background");
                         });

TEST_F(GameScenePauseTest, ANotificationWithAnObjectDoesNotResume) {
    shotInFlight();
    game->pauseCallback(nullptr);
    engine::NotificationCenter::shared().postNotification("msg_pause",
                                                          engine::NotificationObject(1));
    EXPECT_FALSE(game->isKeypadEnabled());
    const engine::Vec2 at = shot->getPosition();
    step(5);
    EXPECT_EQ(shot->getPosition(), at);
}

TEST_F(GameScenePauseTest, LosingFocusAfterTheLevelEndedOpensNothing) {
    game = play({playtest::row("rr........")});
    // The level is won once the board is empty; the win turns the back key off.
    for (const auto& b : std::vector(game->getBubbleLayer()->getBubbleList())) {
        game->getBubbleLayer()->releaseBubble({b->getRowIndex(), b->getColumnIndex()});
    }
    step(2);
    ASSERT_FALSE(game->isKeypadEnabled());
    GameApp app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    EXPECT_EQ(pauseDialogs, 0);
}

TEST_F(GameScenePauseTest, WithoutADialogThePauseIsUndone) {
    ui::dialogs() = ui::DialogRegistry();
    shotInFlight();
    game->pauseCallback(nullptr);
    EXPECT_TRUE(game->isKeypadEnabled());
    EXPECT_TRUE(musicPlaying());
    const engine::Vec2 at = shot->getPosition();
    step();
    EXPECT_NE(shot->getPosition(), at);
}

TEST_F(GameScenePauseTest, AtAWinTheTopBarCountsOnToTheScore) {
    game = play({playtest::row("rr........")});
    m_nScore = 50;
    for (const auto& b : std::vector(game->getBubbleLayer()->getBubbleList())) {
        game->getBubbleLayer()->releaseBubble({b->getRowIndex(), b->getColumnIndex()});
    }
    step(120);
    EXPECT_EQ(game->getHud().scoreLabel()->getString(), "50");
}

}  // namespace
