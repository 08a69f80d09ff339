// settings.ini's [keys] section: the keyboard's keys of each action by SDL's names for them, more
// than one with commas ("fire = Space, Up"). Read at launch. The controller's buttons and the
// dialogs' keys (Tab, the arrows, Return) are not in it: they move and press the same in every
// dialog, so a player can always find the way out of one.
#pragma once

#include <string>
#include <vector>

#include "engine/IniFile.h"
#include "ui/KeyActions.h"

namespace shell {

// The keyboard's table the section makes, and what in it was refused, each with its line
// ("line 7: keys.fire: no key the game can take is named \"Spcae\"; fire keeps Space, Up").
// A refused action keeps its own keys as the game comes, less any that a line of the section
// gave to another action. Of two lines that give one key to two actions, the first wins.
struct KeyBindingsRead {
    std::vector<ui::KeyBinding> bindings;
    std::vector<std::string> problems;
};
KeyBindingsRead keyBindingsFromIni(const engine::IniSections& sections,
                                   const engine::IniLines& lines);
// The [keys] section that reads back as `bindings`.
engine::IniSections keysSection(const std::vector<ui::KeyBinding>& bindings);

// Reads FOLDER/settings.ini's [keys] section (the window settings have made sure the file is
// there and readable), logging each problem. A file without one gets it appended with the keys
// the game comes with, so the player finds them to edit.
std::vector<ui::KeyBinding> loadKeyBindings(const std::string& folder);
// The keys from now on: the game's table, the window's own keys (back, fullscreen) while it runs,
// and FOLDER/settings.ini's [keys] section, set line by line so the player's comments stay.
void useKeyBindings(const std::string& folder, const std::vector<ui::KeyBinding>& bindings);

}  // namespace shell
