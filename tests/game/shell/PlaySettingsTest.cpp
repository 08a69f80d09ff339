// settings.ini's [play] section from real files: the values it reads, the defaults where a value
// is wrong (with the log line), the section added to a file without one, and an in-game change
// written back beside the window settings.
#include "shell/PlaySettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "shell/DesktopSettings.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The iterators read the raw stream buffer, so spaces and blank lines survive and whole files can
// be compared; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PlaySettings, ReadsEachValueAndNamesTheFirstWrongOne) {
    // The options come in the order aim preview, hints, hint button, and a field left out keeps
    // its default, so {} means preview off, hints on, no button. An empty problem means nothing
    // was refused.
    struct Case {
        const char* text;
        PlayOptions options;
        const char* problem;
    };
    // A wrong value costs only its own key: "Full" is refused for its capital and the preview
    // falls back to Off, yet hints = off beside it is still taken. With two wrong values, as in
    // the last row, just the hints one is reported.
    const Case cases[] = {
        {"[window]\nfullscreen = false\n", {}, ""},
        {"[play]\naim_preview = full\nhints = off\n", {AimPreviewMode::Full, false}, ""},
        {"[play]\naim_preview = first-bounce\n", {AimPreviewMode::FirstBounce, true}, ""},
        {"[play]\naim_preview = Full\nhints = off\n",
         {AimPreviewMode::Off, false},
         "play.aim_preview wants off, first-bounce or full, got \"Full\""},
        {"[play]\nhints = yes\n", {}, "play.hints wants on or off, got \"yes\""},
        {"[play]\nhint_button = on\n", {AimPreviewMode::Off, true, true}, ""},
        {"[play]\nhint_button = off\nhints = off\n", {AimPreviewMode::Off, false, false}, ""},
        {"[play]\nhint_button = shown\n", {}, "play.hint_button wants on or off, got \"shown\""},
        {"[play]\nhints = yes\nhint_button = no\n", {}, "play.hints wants on or off, got \"yes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::IniRead ini = engine::parseIni(c.text);
        ASSERT_TRUE(ini.sections);
        const shell::PlayOptionsRead read = shell::playOptionsFromIni(*ini.sections);
        EXPECT_EQ(read.options, c.options);
        EXPECT_EQ(read.problem, c.problem);
    }
}

TEST(PlaySettings, AFileWithoutTheSectionGetsItAppendedAndKeepsItsOwnLines) {
    testsupport::TempDir user;
    const std::string mine = "# my window\n[window]\nwidth = 600\n";
    // The unnamed stream closes at the end of the statement, so the text is in the file before the
    // load reads it.
    std::ofstream(user.path() / "settings.ini") << mine;
    EXPECT_EQ(shell::loadPlayOptions(user.path().string()), PlayOptions{});
    // The defaults are written out after a blank line, below the player's text, which stays byte
    // for byte.
    EXPECT_EQ(readFile(user.path() / "settings.ini"),
              mine + "\n[play]\naim_preview = off\nhint_button = off\nhints = on\n");
    // The window settings still read as before, and a second launch changes nothing.
    EXPECT_EQ(shell::loadSettings(user.path().string()).width, 600);
    const std::string once = readFile(user.path() / "settings.ini");
    shell::loadPlayOptions(user.path().string());
    EXPECT_EQ(readFile(user.path() / "settings.ini"), once);
}

TEST(PlaySettings, ABadValueIsLoggedAndAnInGameChangeIsWrittenBack) {
    testsupport::TempDir user;
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it is removed right after the load, before a failed
    // ASSERT could return and leave it pointing at a destroyed vector.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    std::ofstream(user.path() / "settings.ini")
        << "[window]\nwidth = 600\n[play]\naim_preview = sideways\nhints = off\n";
    const PlayOptions read = shell::loadPlayOptions(user.path().string());
    engine::setLogSink(nullptr);
    EXPECT_EQ(read, (PlayOptions{AimPreviewMode::Off, false}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("play.aim_preview wants off, first-bounce or full, got \"sideways\"; "
                            "using the default"),
              std::string::npos);

    // hint_button was not in the file, so this save has to add a key as well as replace the wrong
    // aim_preview.
    shell::savePlayOptions(user.path().string(), {AimPreviewMode::FirstBounce, false, true});
    const engine::IniRead back = engine::parseIni(readFile(user.path() / "settings.ini"));
    ASSERT_TRUE(back.sections);
    EXPECT_EQ(shell::playOptionsFromIni(*back.sections).options,
              (PlayOptions{AimPreviewMode::FirstBounce, false, true}));
    EXPECT_EQ(shell::loadSettings(user.path().string()).width, 600);
}

// The player's notes in the file survive every write the game makes to it.
TEST(PlaySettings, WritesKeepThePlayersComments) {
    testsupport::TempDir user;
    const std::string mine =
        "# my own settings\n[window]\n; big screen at home\nwidth = 600\n\n"
        "[play]\n# I like to see the bounce\naim_preview = off\n";
    std::ofstream(user.path() / "settings.ini") << mine;
    // Two writers take turns on one file: the second must keep what the first changed in [play] as
    // well as the notes in both sections.
    shell::savePlayOptions(user.path().string(), {AimPreviewMode::Full, true, false});
    shell::saveWindowSettings(user.path().string(), {false, 640, 960, {}, {}, ""});
    const std::string text = readFile(user.path() / "settings.ini");
    // The later two notes are searched together with the line below them, so each must still sit
    // right above its key, and that key must hold the new value, such as 640 in place of 600.
    for (const char* note : {"# my own settings\n", "; big screen at home\nwidth = 640\n",
                             "# I like to see the bounce\naim_preview = full\n"}) {
        EXPECT_NE(text.find(note), std::string::npos) << note << " not in\n" << text;
    }
    const engine::IniRead back = engine::parseIni(text);
    ASSERT_TRUE(back.sections);
    EXPECT_EQ(shell::playOptionsFromIni(*back.sections).options,
              (PlayOptions{AimPreviewMode::Full, true, false}));
}

}  // namespace
