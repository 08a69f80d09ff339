// What each key and controller button does in the game: one table for the level (aim, fire,
// swap, pause) and for every screen (the sound switches). The back key (Escape, Backspace, the
// controller's B) and fullscreen (F11, Alt+Enter) are the window's own and never come here.
#pragma once

#include <vector>

#include "engine/Key.h"

namespace ui {

enum class KeyAction { None, AimLeft, AimRight, Fire, Swap, Pause, Music, Effects };

KeyAction keyAction(engine::Key key);
// Every key bound to the action, for actions that act while a key is held.
std::vector<engine::Key> keysFor(KeyAction action);
// Whether the director holds any key bound to the action down.
bool isActionHeld(KeyAction action);

}  // namespace ui
