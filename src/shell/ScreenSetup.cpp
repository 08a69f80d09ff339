// Every screen and dialog the game has so far; the rest log that they are not built yet when
// asked for.
#include "shell/ScreenSetup.h"

#include "play/scene/LevelCommand.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "promo/AppPushDialogLayer.h"
#include "shell/PauseLayer.h"
#include "specials/LockBubbleUi.h"
#include "ui/BuyGoldLayer.h"
#include "ui/ScreenRegistry.h"

namespace shell {
namespace {

// Dialogs whose argument is the depth their opener puts them at: the gold dialog (the booster
// bar 100, the map's head-up display and the treasure boxes 10) and the promotion dialog (the
// title screen 999; not made at all when every app is installed).
template <class Dialog>
engine::Ref<engine::Node> openAtDepth(engine::Node& parent, int depth) {
    engine::Ref<Dialog> dialog = Dialog::create();
    if (dialog) parent.addChild(dialog, depth);
    return dialog;
}

// The game scene's dialogs sit over it at depth 10.
constexpr int kGameDialogDepth = 10;

template <class Dialog>
engine::Ref<engine::Node> openOverGame(engine::Node& parent, int) {
    return openAtDepth<Dialog>(parent, kGameDialogDepth);
}

}  // namespace

void registerScreens() {
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
    ui::dialogs().add(ui::Dialog::Gold, openAtDepth<BuyGoldLayer>);
    ui::dialogs().add(ui::Dialog::Pause, openOverGame<PauseLayer>);
    ui::dialogs().add(ui::Dialog::LevelComplete, openOverGame<GameWinLayer>);
    ui::dialogs().add(ui::Dialog::LevelFailed, openOverGame<GameOverLayer>);
    ui::dialogs().add(ui::Dialog::Promotion, openAtDepth<AppPushDialogLayer>);
}

}  // namespace shell
