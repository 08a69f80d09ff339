// settings.ini's [play] section.
#include "shell/PlaySettings.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "shell/SettingsFile.h"

namespace shell {
namespace {

constexpr const char* kPlay = "play";
constexpr const char* kAimPreview = "aim_preview";
constexpr const char* kHints = "hints";
constexpr const char* kHintButton = "hint_button";

// Builds the text for the log, such as "play.hints wants on or off, got" and then the value found,
// in quotes.
std::string wanted(const char* key, const char* values, const std::string& given) {
    return std::string(kPlay) + "." + key + " wants " + values + ", got " + engine::quoted(given);
}

// An "on | off" key; another value keeps `value` and is named in `problem` unless an earlier
// key's already is.
void readSwitch(const std::map<std::string, std::string>& keys, const char* key, bool& value,
                std::string& problem) {
    auto at = keys.find(key);
    if (at == keys.end()) return;
    if (at->second == "on" || at->second == "off") {
        // The match is exact, so "On" or "true" counts as a wrong value.
        value = at->second == "on";
    } else if (problem.empty()) {
        problem = wanted(key, "on or off", at->second);
    }
}

}  // namespace

// Starts from the defaults and lets each valid key replace its own option, so one bad value does
// not spoil the others. With aim_preview = full and hints = maybe, the preview is full, hints keep
// their default and the problem names hints.
PlayOptionsRead playOptionsFromIni(const engine::IniSections& sections) {
    PlayOptionsRead read;
    auto section = sections.find(kPlay);
    if (section == sections.end()) return read;
    const auto& keys = section->second;
    if (auto at = keys.find(kAimPreview); at != keys.end()) {
        if (auto mode = aimPreviewModeNamed(at->second)) {
            read.options.aimPreview = *mode;
        } else {
            // Set without a check for an earlier problem, as this key is read first.
            read.problem = wanted(kAimPreview, "off, first-bounce or full", at->second);
        }
    }
    readSwitch(keys, kHints, read.options.hints, read.problem);
    readSwitch(keys, kHintButton, read.options.hintButton, read.problem);
    return read;
}

// Replaces the whole [play] section, dropping other keys in it; the remaining sections pass
// through.
engine::IniSections withPlayOptions(engine::IniSections sections, const PlayOptions& options) {
    sections[kPlay] = {{kAimPreview, aimPreviewModeName(options.aimPreview)},
                       {kHints, options.hints ? "on" : "off"},
                       {kHintButton, options.hintButton ? "on" : "off"}};
    return sections;
}

PlayOptions loadPlayOptions(const std::string& folder) {
    const std::filesystem::path file = settingsPath(folder);
    const std::string text = readSettingsText(file);
    const engine::IniRead ini = engine::parseIni(text);
    // Text that doesn't parse gives the defaults, and the file is left as it is.
    if (!ini.sections) return {};
    const PlayOptionsRead read = playOptionsFromIni(*ini.sections);
    if (!read.problem.empty()) {
        engine::log("settings: [%s] %s; using the default", file.c_str(), read.problem.c_str());
    }
    // A file without the section gets one holding the defaults. A section already there is not
    // rewritten, even with a bad value in it.
    if (!ini.sections->contains(kPlay)) {
        appendSettingsSection(file, text, withPlayOptions({}, PlayOptions{}));
    }
    return read.options;
}

// Passes on all three keys, even if just one changed.
void savePlayOptions(const std::string& folder, const PlayOptions& options) {
    editSettingsFile(settingsPath(folder), withPlayOptions({}, options));
}

}  // namespace shell
