// settings.ini as the player keeps it: read whole, a section the game adds with its defaults
// (so the player finds the keys to edit) appended as text, and the values the game changes set
// in their lines; the player's own lines and comments are kept as they were.
#pragma once

#include <filesystem>
#include <string>

#include "engine/IniFile.h"

namespace shell {

std::filesystem::path settingsPath(const std::string& folder);
// The file's text; empty when there is none.
std::string readSettingsText(const std::filesystem::path& file);
// Writes the whole file, logged when it cannot be written; nothing when the user folder was
// found unwritable at launch (the player has been told).
void writeSettingsText(const std::filesystem::path& file, const std::string& text);
// Writes `text` (the file as read) with `section` after it, as writeSettingsText.
void appendSettingsSection(const std::filesystem::path& file, const std::string& text,
                           const engine::IniSections& section);
// Sets the keys of `changes` in the file where they stand, every other line (the player's
// comments among them) kept. False, and nothing written, when the file does not read whole: a
// file broken since launch is the player's to mend. Logged when it cannot be written.
bool editSettingsFile(const std::filesystem::path& file, const engine::IniSections& changes);

}  // namespace shell
