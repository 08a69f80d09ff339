// Every screen and dialog the game has so far; the rest log that they are not built yet when
// asked for.
#include "shell/ScreenSetup.h"

#include "play/scene/LevelCommand.h"
#include "promo/AppPushDialogLayer.h"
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

// The promotion dialog opens at the depth its opener gives (the title screen 999); it is not
// opened at all when every app is installed.
engine::Ref<engine::Node> openPromotion(engine::Node& parent, int depth) {
    engine::Ref<AppPushDialogLayer> dialog = AppPushDialogLayer::create();
    if (dialog) parent.addChild(dialog, depth);
    return dialog;
}

}  // namespace

void registerScreens() {
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
    ui::dialogs().add(ui::Dialog::Gold, openGold);
    ui::dialogs().add(ui::Dialog::Promotion, openPromotion);
}

}  // namespace shell
