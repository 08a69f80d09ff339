// settings.ini's [keys] section: the keys each line gives its action, the keys the game comes
// with where a line is wrong (named by its line), which of two lines keeps a key, and the
// section from real files: added where missing and kept when the other settings are written.
#include "shell/KeySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Log.h"
#include "shell/DesktopSettings.h"
#include "shell/PlaySettings.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Keys = std::map<std::string, std::string>;

// Each action with the names of its keys, as the section writes them.
Keys keysOf(const std::vector<ui::KeyBinding>& bindings) {
    return shell::keysSection(bindings).at("keys");
}

const Keys kComeWith = {
    {"aim_left", "Left"},  {"aim_right", "Right"}, {"fire", "Space, Up"},
    {"swap", "Down, Tab"}, {"pause", "P"},         {"back", "Escape, Backspace"},
    {"music", "M"},        {"effects", "S"},       {"aim_preview", "A"},
    {"hint", "H"},         {"fullscreen", "F11"},
};

Keys comeWithBut(const Keys& changes) {
    Keys keys = kComeWith;
    for (const auto& [action, names] : changes) {
        if (names.empty()) {
            keys.erase(action);
        } else {
            keys[action] = names;
        }
    }
    return keys;
}

shell::KeyBindingsRead readText(const std::string& text) {
    const engine::IniRead ini = engine::parseIni(text);
    EXPECT_TRUE(ini.sections) << ini.error;
    return shell::keyBindingsFromIni(ini.sections.value_or(engine::IniSections{}), ini.lines);
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(KeySettings, EachLineGivesItsActionItsKeysAndAWrongOneKeepsTheKeysTheGameComesWith) {
    struct Case {
        const char* text;
        Keys changed;  // from the keys the game comes with; "" for an action left with none
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"", {}, {}},
        {"[window]\nwidth = 600\n", {}, {}},
        {"[keys]\n", {}, {}},
        {"[keys]\nfire = F\n", {{"fire", "F"}}, {}},
        {"[keys]\nfire = space ,  up,\n", {}, {}},  // any case, spaces, a stray comma
        {"[keys]\nfire = Left Ctrl, Keypad 0, F5, 7\n",
         {{"fire", "Left Ctrl, Keypad 0, F5, 7"}},
         {}},
        {"[keys]\naim_left = Z\naim_right = X\npause = pagedown\n",
         {{"aim_left", "Z"}, {"aim_right", "X"}, {"pause", "PageDown"}},
         {}},
        {"[keys]\nfire = Spcae\n",
         {},
         {"line 2: keys.fire: no key the game can take is named \"Spcae\"; fire keeps Space, Up"}},
        {"[keys]\npause = CapsLock\n",
         {},
         {"line 2: keys.pause: no key the game can take is named \"CapsLock\"; pause keeps P"}},
        {"[keys]\n# nothing\nfire =\nswap = ,\n",
         {},
         {"line 3: keys.fire: bound to no key; fire keeps Space, Up",
          "line 4: keys.swap: bound to no key; swap keeps Down, Tab"}},
        // A line's key leaves the action it came with.
        {"[keys]\nfire = Tab\n", {{"fire", "Tab"}, {"swap", "Down"}}, {}},
        {"[keys]\nback = Q\nfire = Escape\n", {{"back", "Q"}, {"fire", "Escape"}}, {}},
        {"[keys]\nfire = Down, Tab\n",
         {{"fire", "Down, Tab"}, {"swap", ""}},
         {"line 2: keys.fire: takes the last of swap's keys; swap has no key now"}},
        // Of two lines with one key, the first in the file keeps it, whatever their names.
        {"[keys]\nswap = Q\naim_left = Q, W\n",
         {{"swap", "Q"}},
         {"line 3: keys.aim_left: Q is swap's already (line 2), and the first line keeps it; "
          "aim_left keeps Left"}},
        // A refused line's action keeps what it came with, less the keys another line took; the
        // keys a line gives up are free for the lines after it.
        {"[keys]\nfire = Down\nswap = Down, Space\n",
         {{"fire", "Down"}, {"swap", "Tab"}},
         {"line 3: keys.swap: Down is fire's already (line 2), and the first line keeps it; "
          "swap keeps Tab"}},
        {"[keys]\nfire = Down\nswap = Space\n", {{"fire", "Down"}, {"swap", "Space"}}, {}},
        // The window takes its keys before any dialog, which would lose the way to its buttons.
        {"[keys]\nback = Return\nfullscreen = F, Left\n",
         {},
         {"line 2: keys.back: Return moves or presses in the dialogs, which would lose it; back "
          "keeps Escape, Backspace",
          "line 3: keys.fullscreen: Left moves or presses in the dialogs, which would lose it; "
          "fullscreen keeps F11"}},
        {"[keys]\nfire = Return\naim_left = Tab\n",
         {{"fire", "Return"}, {"aim_left", "Tab"}, {"swap", "Down"}},
         {}},
        {"[Keys]\nfire = F\n",
         {},
         {"section [Keys] is not read; the keys go in [keys], in lower case"}},
        {"[keys]\njump = J\nfire = F\n",
         {{"fire", "F"}},
         {"line 2: keys.jump: no action of that name (aim_left, aim_right, fire, swap, pause, "
          "back, music, effects, aim_preview, hint, fullscreen)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const shell::KeyBindingsRead read = readText(c.text);
        EXPECT_EQ(keysOf(read.bindings), comeWithBut(c.changed));
        EXPECT_EQ(read.problems, c.problems);
    }
}

TEST(KeySettings, TheSectionOfTheKeysTheGameComesWithReadsBackAsThem) {
    const std::string text = engine::formatIni(shell::keysSection(ui::defaultKeyboardBindings()));
    EXPECT_EQ(text,
              "[keys]\naim_left = Left\naim_preview = A\naim_right = Right\nback = Escape, "
              "Backspace\neffects = S\nfire = Space, Up\nfullscreen = F11\nhint = H\nmusic = "
              "M\npause = P\nswap = Down, Tab\n");
    const shell::KeyBindingsRead read = readText(text);
    EXPECT_EQ(read.bindings, ui::defaultKeyboardBindings());
    EXPECT_TRUE(read.problems.empty());
}

TEST(KeySettings, AFileWithoutTheSectionGetsItAndTheOtherSettingsKeepIt) {
    testsupport::TempDir user;
    const fs::path file = user.path() / "settings.ini";
    const std::string mine = "# mine\n[window]\nwidth = 600\n";
    std::ofstream(file) << mine;
    EXPECT_EQ(shell::loadKeyBindings(user.path().string()), ui::defaultKeyboardBindings());
    const std::string added = readFile(file);
    EXPECT_EQ(added.substr(0, mine.size()), mine);
    EXPECT_EQ(added.find("[keys]\naim_left = Left\n"), mine.size() + 1)
        << "after the player's lines and a blank one: " << added;
    shell::loadKeyBindings(user.path().string());
    EXPECT_EQ(readFile(file), added) << "a second launch changes nothing";

    // The player's own keys stay through the writes of the other sections.
    std::ofstream(file) << "[window]\nwidth = 600\n[keys]\nfire = F, G\n";
    shell::savePlayOptions(user.path().string(), {AimPreviewMode::Full, true});
    shell::saveWindowSettings(user.path().string(), shell::DesktopSettings{});
    const engine::IniRead back = engine::parseIni(readFile(file));
    ASSERT_TRUE(back.sections) << back.error;
    EXPECT_EQ(back.sections->at("keys"), (Keys{{"fire", "F, G"}}));
    EXPECT_EQ(keysOf(shell::loadKeyBindings(user.path().string())),
              comeWithBut({{"fire", "F, G"}}));
}

TEST(KeySettings, EachProblemIsLoggedWithTheFileAndItsLine) {
    testsupport::TempDir user;
    const fs::path file = user.path() / "settings.ini";
    std::ofstream(file) << "[window]\nwidth = 600\n\n[keys]\nfire = F\nswap = F\nhint = Nope\n";
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    const std::vector<ui::KeyBinding> bindings = shell::loadKeyBindings(user.path().string());
    engine::setLogSink(nullptr);
    EXPECT_EQ(keysOf(bindings), comeWithBut({{"fire", "F"}}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("settings: [" + file.string() +
                            "] line 6: keys.swap: F is fire's already (line 5)"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("line 7: keys.hint: no key the game can take is named \"Nope\"; hint "
                            "keeps H"),
              std::string::npos)
        << lines[1];
}

}  // namespace
