// settings.ini read whole and added to.
#include "shell/SettingsFile.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "shell/DesktopSettings.h"
#include "shell/UserFolder.h"

namespace shell {

// Reads settings.ini as one text and replaces it as a whole. appendSettingsSection and
// editSettingsFile both build the new text in memory and end in writeSettingsText, which checks
// the user folder and writes atomically.
std::filesystem::path settingsPath(const std::string& folder) {
    return std::filesystem::path(folder) / kSettingsFile;
}

std::string readSettingsText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void appendSettingsSection(const std::filesystem::path& file, const std::string& text,
                           const engine::IniSections& section) {
    // A blank line before the new section, as between the sections the game writes itself.
    std::string joined = text;
    // Together these end the text in a blank line: "a=1" gains two newlines, "a=1\n" one,
    // "a=1\n\n" none, and an empty file starts with the section itself.
    if (!joined.empty() && !joined.ends_with('\n')) joined += '\n';
    if (!joined.empty() && !joined.ends_with("\n\n")) joined += '\n';
    writeSettingsText(file, joined + engine::formatIni(section));
}

void writeSettingsText(const std::filesystem::path& file, const std::string& text) {
    if (!userFolderWritable()) return;
    if (!engine::writeFileAtomically(file.string(), text)) {
        engine::log("settings: [%s] cannot be written", file.c_str());
    }
}

bool editSettingsFile(const std::filesystem::path& file, const engine::IniSections& changes) {
    const std::string text = readSettingsText(file);
    // The parse is only a check; the edit works on the raw text.
    if (!engine::parseIni(text).sections) return false;
    writeSettingsText(file, engine::editIni(text, changes));
    return true;
}

}  // namespace shell
