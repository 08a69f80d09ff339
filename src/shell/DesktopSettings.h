// settings.ini in the user folder: what a desktop player sets once (fullscreen, the window's
// size and place, the promotion server). The game's sound switches are not here; they live in the
// player record.
#pragma once

#include <optional>
#include <string>

#include "engine/IniFile.h"
#include "engine/RunnerOptions.h"

namespace shell {

struct DesktopSettings {
    bool fullscreen = false;
    int width = 450;
    int height = 800;
    // Where the window's top-left corner goes; unset, the window is centred.
    std::optional<int> x;
    std::optional<int> y;
    // [promo] promo_server: where the promotion catalogue comes from; empty, nothing is fetched.
    std::string promoServer;

    bool operator==(const DesktopSettings&) const = default;
};

constexpr const char* kSettingsFile = "settings.ini";

// The settings the sections hold, or the reason they do not ("window.width: ..."). Keys it does
// not know are left for a later version of the game.
struct SettingsRead {
    std::optional<DesktopSettings> settings;
    std::string error;
};
SettingsRead settingsFromIni(const engine::IniSections& sections);
engine::IniSections settingsToIni(const DesktopSettings& settings);

// Reads FOLDER/settings.ini. A missing file is written with the defaults, so the player finds
// every key to edit; a broken one is kept as settings.ini.broken-<n> (the first free n), logged,
// and replaced by the defaults.
DesktopSettings loadSettings(const std::string& folder);

// The settings after a run in a window that `opened` as it did and was `left` as it was at quit:
// the size, place and fullscreen the player changed. What did not change keeps its setting, so a
// size or fullscreen the command line chose for one run is not kept for the next.
DesktopSettings settingsAfterRun(const DesktopSettings& before, const engine::WindowPlace& opened,
                                 const engine::WindowPlace& left);
// Writes the [window] keys into FOLDER/settings.ini, atomically, keeping every other key there.
void saveWindowSettings(const std::string& folder, const DesktopSettings& settings);

}  // namespace shell
