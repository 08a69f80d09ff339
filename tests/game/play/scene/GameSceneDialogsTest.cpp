// The game scene opens its dialogs by name: the pause button, the booster bar at the start of
// play, and the two results, each over the game scene; a dialog nobody registered is logged.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Layer.h"
#include "game/play/GamePlayFixture.h"
#include "ui/ScreenRegistry.h"

namespace {

class GameSceneDialogsTest : public playtest::GamePlayTest {
  protected:
    // Registers a plain layer as `dialog`; each opening is recorded with its parent.
    void stand(ui::Dialog dialog) {
        ui::dialogs().add(dialog, [this, dialog](engine::Node& parent, int) {
            opened.push_back({dialog, &parent});
            engine::Ref<engine::Layer> layer = engine::Layer::create();
            parent.addChild(layer);
            return engine::Ref<engine::Node>(layer);
        });
    }
    struct Opening {
        ui::Dialog dialog;
        engine::Node* parent;
        bool operator==(const Opening&) const = default;
    };
    std::vector<Opening> opened;
};

const std::vector<std::vector<std::string>> kBoard = {playtest::row("rrbb.rrbb.")};

TEST_F(GameSceneDialogsTest, TheBoosterBarOpensOverTheGameAtTheStartOfPlay) {
    stand(ui::Dialog::BoosterBar);
    GameScene* g = play(kBoard);
    EXPECT_EQ(opened, (std::vector<Opening>{{ui::Dialog::BoosterBar, g}}));
}

TEST_F(GameSceneDialogsTest, ThePauseButtonAndTheResultsOpenTheirDialogs) {
    stand(ui::Dialog::Pause);
    stand(ui::Dialog::LevelComplete);
    stand(ui::Dialog::LevelFailed);
    GameScene* g = play(kBoard);
    g->pauseCallback(nullptr);
    g->GameWin();
    g->gameOver();
    EXPECT_EQ(opened, (std::vector<Opening>{{ui::Dialog::Pause, g},
                                            {ui::Dialog::LevelComplete, g},
                                            {ui::Dialog::LevelFailed, g}}));
}

TEST_F(GameSceneDialogsTest, WithoutThePauseDialogTheButtonSaysSoAndPlayGoesOn) {
    GameScene* g = play(kBoard);
    g->pauseCallback(nullptr);
    EXPECT_EQ(logCount("dialogs: [pause] the pause dialog is not built yet"), 1);
    EXPECT_EQ(logCount("the booster bar dialog is not built yet"), 1);
    EXPECT_EQ(g->getGameState(), GameState::Playing);
}

}  // namespace
