// The bot at the controls of the game scene on small fixture boards: it fires through the
// scene's own touch handlers and the shot lands where it planned, it presses the swap button
// when the waiting bubble is the better shot, and it skips the intro with a tap or waits it out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "game/play/bot/BotPlayFixture.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"

namespace {

// One row of a fixture board: '.' empty, r red, b blue.
std::vector<std::string> row(std::string_view cells) {
    std::vector<std::string> out;
    for (char c : cells) out.push_back(c == 'r' ? "#3" : c == 'b' ? "#2" : "#-1");
    return out;
}

class AutoPlayerTest : public playtest::BotPlayTest {
  protected:
    void open(const std::vector<std::vector<std::string>>& rows) {
        writeLevel(1, playtest::levelPlist(rows));
        ASSERT_TRUE(openLevel(1));
        step();
        game = runningGameScene();
        ASSERT_TRUE(game);
    }
    bool played(const std::string& file) const {
        for (const engine::AudioEvent& e : engine::AudioEngine::shared().recorded()) {
            if (e.op == engine::AudioOp::PlayEffect && e.file == file) return true;
        }
        return false;
    }

    GameScene* game = nullptr;
};

TEST_F(AutoPlayerTest, OneShotThroughTheScenesTouchesClearsTheBoardWhereItPlanned) {
    // Red is the only colour, so both queued bubbles are red: the third red clears the board.
    open({row("....rr....")});
    AutoPlayer bot;
    play(bot, 600);
    EXPECT_EQ(bot.status(), AutoPlayStatus::Won);
    EXPECT_EQ(bot.shots(), 1);
    EXPECT_EQ(bot.mispredictions(), 0);
    const AutoPlayShot& shot = bot.lastShot();
    EXPECT_TRUE(shot.planned);
    EXPECT_EQ(shot.landed, shot.predicted);
    EXPECT_EQ(shot.landed.row, 0);  // beside the pair, hanging from the top line
    // The scene's own touch-up fired it: the state it sets at the first shot.
    EXPECT_EQ(game->getGameState(), GameState::Shot);
    EXPECT_TRUE(played("sounds/guzhang.mp3"));
    EXPECT_EQ(logCount("bot: shot 1 aim ("), 1);
    EXPECT_LT(bot.elapsed(), 2.0f);  // the intro was skipped by a tap
}

TEST_F(AutoPlayerTest, PressesTheSwapButtonWhenTheWaitingBubbleIsTheBetterShot) {
    // A blue in the cannon joins nothing worth having; the red waiting clears the pair.
    open({row("rr......b.")});
    // The intro skipped by hand, then the queue made blue in the cannon, red waiting.
    director().queueTouch(engine::TouchPhase::Began, {360, 800});
    director().queueTouch(engine::TouchPhase::Ended, {360, 800});
    step(2);
    ASSERT_EQ(game->getGameState(), GameState::Playing);
    game->getReadyBubble()->setBubbleColor(BUBBLE_BLUE);
    game->getWaitBubble()->setBubbleColor(BUBBLE_RED);
    AutoPlayer bot;
    play(bot, 1200);
    EXPECT_EQ(bot.status(), AutoPlayStatus::Won);
    EXPECT_GE(bot.swaps(), 1);
    EXPECT_EQ(bot.mispredictions(), 0);
    EXPECT_TRUE(played("sounds/change_bubble.mp3"));  // the button's own handler ran
    const auto first = std::find_if(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.starts_with("bot: shot 1 aim");
    });
    ASSERT_NE(first, logLines.end());
    EXPECT_NE(first->find(" swap=1 "), std::string::npos) << *first;
}

TEST_F(AutoPlayerTest, SkipsTheIntroWithATapOrWaitsForPlayToStart) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        open({row("rrbbrrbbrr")});
        AutoPlayOptions options;
        options.skipIntro = skip;
        AutoPlayer bot(options);
        play(bot, 60);  // one second; the intro of level 1 lasts 1.8 s
        EXPECT_EQ(game->getGameState() != GameState::Intro, skip);
        EXPECT_EQ(bot.shots() > 0, skip);
        play(bot, 60);
        EXPECT_GT(game->getGameState(), GameState::Intro);
        director().reset();
    }
}

}  // namespace
