// A keyboard key given to an action in the settings: the key the player pressed takes the place
// of the action's first key; a key another action had is swapped, that action taking the key the
// first one gave up; what cannot be (a key the dialogs move with for back or fullscreen, which the
// window takes before any dialog hears them, or a swap that would leave an action without a key)
// is refused. Each answer says in words what happened, for the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/Key.h"
#include "ui/KeyActions.h"

namespace shell {

// The actions a player gives keys to, in the order the settings list them.
const std::vector<ui::KeyAction>& boundActions();
// "Aim left", "Fire", "Aim preview": an action as the settings name it.
const char* actionTitle(ui::KeyAction action);
// "Space, Up": the action's keyboard keys in `bindings`; "none" when it has none.
std::string keysText(const std::vector<ui::KeyBinding>& bindings, ui::KeyAction action);

struct Rebinding {
    std::vector<ui::KeyBinding> bindings;
    bool changed = false;
    // "Fire: Down. Swap had Down and now has Space."; "Tab moves in the dialogs: back cannot
    // have it."
    std::string said;
};
Rebinding rebindKey(const std::vector<ui::KeyBinding>& bindings, ui::KeyAction action,
                    engine::Key key);

}  // namespace shell
