// settings.ini in the user folder.
#include "shell/DesktopSettings.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "shell/CommandLine.h"
#include "shell/SettingsFile.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// Turns the ini file into a DesktopSettings at start and writes window changes back after a run.
// On loading, the parsed sections pass through settingsFromIni, which takes the [window] keys
// through WindowKeys and then the promotion server. One bad value rejects the whole file, so
// loadSettings never returns a mix of read and defaulted values from a broken file. On the way
// out, settingsAfterRun merges what changed on screen into the loaded settings, and
// saveWindowSettings stores the result.
constexpr const char* kWindow = "window";
constexpr const char* kCentred = "centered";
constexpr const char* kPromo = "promo";
constexpr const char* kPromoServer = "promo_server";
// Beyond this a window is a typo, not a screen.
constexpr int kLargestWindow = 16384;

// The whole text must be a number: "800px" stops before the end and gives none, as do an empty
// text, a leading space or plus sign, and a value too large for int. A minus sign is accepted, so
// callers check the range.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads one [window] key into `out`, or says why it cannot; an absent key keeps the default.
class WindowKeys {
  public:
    // Keeps a pointer into `sections`, which must outlive this object. Without a [window] section
    // the pointer stays null and every key keeps its default.
    explicit WindowKeys(const engine::IniSections& sections) {
        auto at = sections.find(kWindow);
        if (at != sections.end()) keys_ = &at->second;
    }

    void flag(const char* key, bool& out) {
        const std::string* v = find(key);
        if (!v) return;
        if (*v == "true" || *v == "false") {
            out = *v == "true";
        } else {
            fail(key, *v, "true or false");
        }
    }

    void size(const char* key, int& out) {
        const std::string* v = find(key);
        if (!v) return;
        std::optional<int> n = wholeNumber(*v);
        // Both ends count: 1 and 16384 pass, 0 and 16385 fail.
        if (n && *n > 0 && *n <= kLargestWindow) {
            out = *n;
        } else {
            fail(key, *v, "a whole number of pixels, 1 to 16384");
        }
    }

    void place(const char* key, std::optional<int>& out) {
        const std::string* v = find(key);
        // "centered" leaves `out` as it came, which is unset in a fresh DesktopSettings.
        if (!v || *v == kCentred) return;
        std::optional<int> n = wholeNumber(*v);
        // Negative places are valid, since a desktop can extend left of or above its origin;
        // -16383 to 16383 pass.
        if (n && *n > -kLargestWindow && *n < kLargestWindow) {
            out = n;
        } else {
            fail(key, *v, "a whole number of pixels or centered");
        }
    }

    const std::string& error() const { return error_; }

  private:
    const std::string* find(const char* key) const {
        // After the first failure every later key looks absent, so the error names the first bad
        // key and is not overwritten.
        if (!keys_ || !error_.empty()) return nullptr;
        auto at = keys_->find(key);
        return at == keys_->end() ? nullptr : &at->second;
    }

    void fail(const char* key, const std::string& given, const char* wanted) {
        error_ = std::string(kWindow) + "." + key + " wants " + wanted + ", got " +
                 engine::quoted(given);
    }

    const std::map<std::string, std::string>* keys_ = nullptr;
    std::string error_;
};

// settings.ini.broken-1, -2, ...: every broken file is kept for the player to look at.
fs::path freeBrokenName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        // The lowest free number wins: with -1 and -3 present the result ends in -2.
        fs::path candidate = file.string() + ".broken-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

void writeSettings(const fs::path& file, const engine::IniSections& sections) {
    const std::string text = "# Pipplefox desktop settings; the game reads them at start.\n" +
                             engine::formatIni(sections);
    writeSettingsText(file, text);
}

void writeDefaults(const fs::path& file) {
    writeSettings(file, settingsToIni(DesktopSettings{}));
}

// [promo] promo_server: empty or an http(s) address.
std::string promoServerFrom(const engine::IniSections& sections, std::string& error) {
    auto section = sections.find(kPromo);
    if (section == sections.end()) return {};
    auto at = section->second.find(kPromoServer);
    // An empty value counts as a missing one and leaves `error` alone; the caller tells failure
    // from "no server" by `error`, not by the empty result.
    if (at == section->second.end() || at->second.empty()) return {};
    if (webAddress(at->second)) return at->second;
    error = std::string(kPromo) + "." + kPromoServer + " wants an http:// or https:// URL, got " +
            engine::quoted(at->second);
    return {};
}

}  // namespace

SettingsRead settingsFromIni(const engine::IniSections& sections) {
    DesktopSettings s;
    WindowKeys keys(sections);
    keys.flag("fullscreen", s.fullscreen);
    keys.size("width", s.width);
    keys.size("height", s.height);
    keys.place("x", s.x);
    keys.place("y", s.y);
    if (!keys.error().empty()) return {std::nullopt, keys.error()};
    std::string error;
    s.promoServer = promoServerFrom(sections, error);
    if (!error.empty()) return {std::nullopt, error};
    return {s, {}};
}

engine::IniSections settingsToIni(const DesktopSettings& s) {
    // An unset place is written as "centered", which WindowKeys::place reads back as unset, so the
    // round trip keeps it.
    auto place = [](const std::optional<int>& at) { return at ? std::to_string(*at) : kCentred; };
    return {{kWindow,
             {{"fullscreen", s.fullscreen ? "true" : "false"},
              {"width", std::to_string(s.width)},
              {"height", std::to_string(s.height)},
              {"x", place(s.x)},
              {"y", place(s.y)}}},
            {kPromo, {{kPromoServer, s.promoServer}}}};
}

DesktopSettings loadSettings(const std::string& folder) {
    const fs::path file = fs::path(folder) / kSettingsFile;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        writeDefaults(file);
        return {};
    }
    engine::IniRead ini = engine::parseIni(readSettingsText(file));
    // A parse error takes the same form as a bad value, so both reach the recovery below.
    SettingsRead read = ini.sections ? settingsFromIni(*ini.sections) : SettingsRead{{}, ini.error};
    if (read.settings) return *read.settings;
    // Moving the broken file aside has to come before writeDefaults, which writes to the same
    // path.
    const fs::path aside = freeBrokenName(file);
    fs::rename(file, aside, ec);
    engine::log("settings: [%s] broken (%s); kept as %s, using the defaults", file.c_str(),
                read.error.c_str(), aside.filename().c_str());
    writeDefaults(file);
    return {};
}

DesktopSettings settingsAfterRun(const DesktopSettings& before, const engine::WindowPlace& opened,
                                 const engine::WindowPlace& left) {
    DesktopSettings after = before;
    if (left.fullscreen != opened.fullscreen) after.fullscreen = left.fullscreen;
    // Width and height go together. With 450 x 800 stored and a run opened at 720 x 1280, leaving
    // it at that size keeps 450 x 800; leaving at 720 x 1000 stores 720 x 1000.
    if (left.width != opened.width || left.height != opened.height) {
        after.width = left.width;
        after.height = left.height;
    }
    if (left.x != opened.x || left.y != opened.y) {
        after.x = left.x;
        after.y = left.y;
    }
    return after;
}

// The file as it is now, so a key the player added while the game ran, one of a later version and
// the player's comments stay; a file broken since the start is replaced whole.
void saveWindowSettings(const std::string& folder, const DesktopSettings& settings) {
    const fs::path file = fs::path(folder) / kSettingsFile;
    engine::IniSections window = settingsToIni(settings);
    // Without this the promo_server loaded at start would overwrite one the player edited during
    // the run.
    window.erase(kPromo);
    if (!editSettingsFile(file, window)) writeSettings(file, window);
}

}  // namespace shell
