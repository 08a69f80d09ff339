// Every screen and dialog the game has so far; the rest log that they are not built yet when
// asked for.
#include "shell/ScreenSetup.h"

#include "play/scene/LevelCommand.h"
#include "progression/BuyLifeLayer.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "progression/MainMenuLayer.h"
#include "progression/PayLayer.h"
#include "progression/noMoreLifeLayer.h"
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

// The map's dialogs and the lives shop take the depth their opener puts them at as argument.
template <class Dialog>
engine::Ref<engine::Node> openAtDepth(engine::Node& parent, int depth) {
    engine::Ref<Dialog> dialog = Dialog::create();
    if (dialog) parent.addChild(dialog, depth);
    return dialog;
}

engine::Ref<engine::Scene> makeMap(int) {
    return MainMenuLayer::scene();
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
    ui::screens().add(ui::Screen::LevelMap, makeMap);
    ui::dialogs().add(ui::Dialog::PreLevel, openAtDepth<PayLayer>);
    ui::dialogs().add(ui::Dialog::BuyLives, openAtDepth<BuyLifeLayer>);
    ui::dialogs().add(ui::Dialog::NoMoreLives, openAtDepth<noMoreLifeLayer>);
    ui::dialogs().add(ui::Dialog::Pause, openOverGame<PauseLayer>);
    ui::dialogs().add(ui::Dialog::LevelComplete, openOverGame<GameWinLayer>);
    ui::dialogs().add(ui::Dialog::LevelFailed, openOverGame<GameOverLayer>);
}

}  // namespace shell
