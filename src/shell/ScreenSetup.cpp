// Every screen and dialog the game has so far; the rest log that they are not built yet when
// asked for.
#include "shell/ScreenSetup.h"

#include "play/scene/LevelCommand.h"
#include "specials/LockBubbleUi.h"
#include "ui/ScreenRegistry.h"

namespace shell {

void registerScreens() {
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::dialogs().add(ui::Dialog::BoosterBar, LockBubbleUi::open);
}

}  // namespace shell
