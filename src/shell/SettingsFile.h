// settings.ini as the player keeps it: read whole, and a section the game adds with its defaults
// (so the player finds the keys to edit) appended as text, the player's own lines and comments
// kept as they were.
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

}  // namespace shell
