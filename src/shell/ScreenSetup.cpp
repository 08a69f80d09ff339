// Every screen and dialog the game has so far; the rest log that they are not built yet when
// asked for.
#include "shell/ScreenSetup.h"

#include "play/bot/HintGuide.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "shell/PauseLayer.h"
#include "specials/LockBubbleUi.h"
#include "ui/BuyGoldLayer.h"
#include "ui/ScreenRegistry.h"

namespace shell {
namespace {

// The gold dialog's argument is the depth its opener puts it at (the booster bar 100, the map's
// head-up display and the treasure boxes 10).
engine::Ref<engine::Node> openGold(engine::Node& parent, int depth) {
    engine::Ref<BuyGoldLayer> dialog = BuyGoldLayer::create();
    if (dialog) parent.addChild(dialog, depth);
    return dialog;
}

// The game scene's dialogs sit over it at depth 10.
constexpr int kGameDialogDepth = 10;

template <class Dialog>
engine::Ref<engine::Node> openOverGame(engine::Node& parent, int) {
    engine::Ref<Dialog> dialog = Dialog::create();
    if (dialog) parent.addChild(dialog, kGameDialogDepth);
    return dialog;
}

}  // namespace

void registerScreens() {
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
    ui::dialogs().add(ui::Dialog::Gold, openGold);
    ui::dialogs().add(ui::Dialog::Pause, openOverGame<PauseLayer>);
    ui::dialogs().add(ui::Dialog::LevelComplete, openOverGame<GameWinLayer>);
    ui::dialogs().add(ui::Dialog::LevelFailed, openOverGame<GameOverLayer>);
    // The hint key's guide comes from the bot, which sits above the game scene.
    GameScene::setHintShower([](GameScene& scene) { showHint(scene); });
}

}  // namespace shell
