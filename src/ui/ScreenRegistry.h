// Screens and dialogs asked for by name. The top of the game fills the registry at start-up;
// a screen lower down (the game scene opening the pause dialog, a dialog opening the map) asks
// for the higher one here and never includes its header. Asking for one that nobody has
// registered (a test that builds only what it needs) logs that it is not built and gives
// nothing, so play goes on without it. Going to a screen is ui::goTo (ui/ScreenChange.h).
#pragma once

#include <functional>
#include <map>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace ui {

enum class Screen {
    Loading,
    Title,
    LevelMap,
    Game,
    TreasureBox,
    DamagedInstall,
    Editor,
    PackComplete
};

enum class Dialog {
    Pause,
    LevelComplete,
    LevelFailed,
    BoosterBar,
    PreLevel,
    Gold,
    BuyLives,
    NoMoreLives,
    Promotion,
    Records,
    Settings,
    KeyBindings,
};

const char* screenName(Screen screen);
const char* dialogName(Dialog dialog);

class ScreenRegistry {
  public:
    // Makes the screen's scene; `argument` is what the screen takes (the level number for the
    // game), 0 for screens that take nothing. A null scene means it could not be made.
    using Factory = std::function<engine::Ref<engine::Scene>(int argument)>;

    void add(Screen screen, Factory factory);
    // A new scene of the screen; none (logged) when it is not registered or could not be made.
    engine::Ref<engine::Scene> make(Screen screen, int argument = 0) const;

  private:
    std::map<Screen, Factory> factories_;
};

class DialogRegistry {
  public:
    // Builds the dialog, adds it over `parent` and gives it back; null when it could not be made.
    using Opener = std::function<engine::Ref<engine::Node>(engine::Node& parent, int argument)>;

    void add(Dialog dialog, Opener opener);
    // The dialog opened over parent; none (logged) when it is not registered or failed.
    engine::Ref<engine::Node> open(Dialog dialog, engine::Node& parent, int argument = 0) const;

  private:
    std::map<Dialog, Opener> openers_;
};

ScreenRegistry& screens();
DialogRegistry& dialogs();

}  // namespace ui
