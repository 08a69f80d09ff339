// What each key and controller button does in the game: one table for the level (aim, fire,
// swap, pause) and for every screen (the sound switches), one for the dialogs' buttons. The
// keyboard's keys in the first are the player's to change (settings.ini's [keys]); the
// controller's buttons and the dialogs' keys stay as they are.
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
    // The window's own keys (engine::WindowKeys): bound in the same table so the player sets
    // every key in one place, but taken by the window before any screen hears them.
    Back,
    Fullscreen,
    // In a dialog, which takes these before the screen under it hears them.
    FocusNext,
    FocusPrevious,
    Press
};

struct KeyBinding {
    engine::Key key;
    KeyAction action;
    bool operator==(const KeyBinding&) const = default;
};

// The keyboard's table as the game comes: arrows aim, Space and Up fire, Down and Tab swap, P
// pauses, Escape and Backspace go back, M and S turn the switches, A and H are the aim preview
// and the hint, F11 is fullscreen.
const std::vector<KeyBinding>& defaultKeyboardBindings();
// The keyboard's table from now on, in place of the one before; a key in it once.
void setKeyboardBindings(std::vector<KeyBinding> bindings);
// The keyboard's table as it is now.
const std::vector<KeyBinding>& keyboardBindings();

KeyAction keyAction(engine::Key key);
// In a dialog: Tab, Right, Down and the d-pad's right and down move the focus on; Shift+Tab,
// Left, Up and the d-pad's left and up move it back; Return and the controller's A press.
KeyAction dialogKeyAction(const engine::KeyEvent& event);
// Whether a dialog moves or presses with the key (Tab, the arrows, Return).
bool isDialogKey(engine::Key key);
// Every key bound to the action, the keyboard's first, for actions that act while a key is held.
std::vector<engine::Key> keysFor(KeyAction action);
// Whether the director holds any key bound to the action down.
bool isActionHeld(KeyAction action);

}  // namespace ui
