// What each key and controller button does in the game: one table for the level (aim, fire,
// swap, pause) and for every screen (the sound switches), one for the dialogs' buttons. The back
// key (Escape, Backspace, the controller's B) and fullscreen (F11, Alt+Enter) are the window's own
// and never come here.
#pragma once

#include <vector>

#include "engine/Key.h"

namespace ui {

enum class KeyAction {
    None,
    AimLeft,
    AimRight,
    Fire,
    Swap,
    Pause,
    Music,
    Effects,
    // In a level: the aim preview's next setting, and the bot's hint for the shot.
    AimPreview,
    Hint,
    // In a dialog, which takes these before the screen under it hears them.
    FocusNext,
    FocusPrevious,
    Press
};

KeyAction keyAction(engine::Key key);
// In a dialog: Tab, Right, Down and the d-pad's right and down move the focus on; Shift+Tab,
// Left, Up and the d-pad's left and up move it back; Return and the controller's A press.
KeyAction dialogKeyAction(const engine::KeyEvent& event);
// Every key bound to the action, for actions that act while a key is held.
std::vector<engine::Key> keysFor(KeyAction action);
// Whether the director holds any key bound to the action down.
bool isActionHeld(KeyAction action);

}  // namespace ui
