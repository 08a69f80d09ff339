// settings.ini read from real files in a scratch user folder: good files, broken ones kept
// aside with a log line, and the defaults written where there was no file.
#include "shell/DesktopSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/IniFile.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using shell::DesktopSettings;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DesktopSettings, ReadsGoodFiles) {
    struct Case {
        const char* text;
        DesktopSettings settings;
    };
    const Case cases[] = {
        {"", {}},
        {"[window]\nfullscreen = true\n", {true, 450, 800, {}, {}, {}}},
        {"[window]\nwidth = 720\nheight = 1280\nx = 40\ny = -10\n",
         {false, 720, 1280, 40, -10, {}}},
        {"[promo]\npromo_server = http://127.0.0.1:8765\n",
         {false, 450, 800, {}, {}, "http://127.0.0.1:8765"}},
        {"[promo]\npromo_server =\n", {}},
        {"[window]\nx = centered\ny = centered\n", {}},
        {"# kept by hand\n[window]\nfullscreen = false\n[later]\nzoom = 2\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::TempDir user;
        std::ofstream(user.path() / "settings.ini") << c.text;
        testsupport::LogCapture log;
        EXPECT_EQ(shell::loadSettings(user.path().string()), c.settings);
        EXPECT_TRUE(log.lines.empty());
        EXPECT_EQ(readFile(user.path() / "settings.ini"), c.text);  // a good file is left alone
    }
}

// A value of any size or bytes is named in a line of the log's own size: quoted, escaped, cut.
TEST(DesktopSettings, AHostileValueIsQuotedCutInTheLog) {
    testsupport::TempDir user;
    const std::string value = std::string(1 << 20, 'w') + std::string("\0x", 2);
    std::ofstream(user.path() / "settings.ini", std::ios::binary)
        << "[promo]\npromo_server = ftp://" << value << "\n";
    testsupport::LogCapture log;
    EXPECT_EQ(shell::loadSettings(user.path().string()), DesktopSettings{});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("got \"ftp://" + std::string(58, 'w') + "\"... (1048584 bytes)"),
              std::string::npos)
        << log.lines[0].substr(0, 300);
    EXPECT_LT(log.lines[0].size(), 400u);
}

// Each broken file is moved to the first free settings.ini.broken-<n> as it was, the log says
// what was wrong, the defaults are used and written in its place.
TEST(DesktopSettings, KeepsBrokenFilesAsideAndUsesTheDefaults) {
    const std::pair<const char*, const char*> cases[] = {
        {"fullscreen = true\n", "line 1: key \"fullscreen\" before any [section]"},
        {"[window]\nfullscreen = yes please\n",
         "window.fullscreen wants true or false, got \"yes please\""},
        {"[window]\nwidth = 0\n",
         "window.width wants a whole number of pixels, 1 to 16384, got \"0\""},
        {"[window]\nheight = 800px\n",
         "window.height wants a whole number of pixels, 1 to 16384, got \"800px\""},
        {"[window]\nx = left\n",
         "window.x wants a whole number of pixels or centered, got \"left\""},
        {"[window]\nwidth = 1\nwidth = 2\n", "line 3: key \"width\" given twice"},
        {"[promo]\npromo_server = ftp://example.org\n",
         "promo.promo_server wants an http:// or https:// URL, got \"ftp://example.org\""},
    };
    testsupport::TempDir user;
    const fs::path file = user.path() / "settings.ini";
    int n = 0;
    for (auto [text, error] : cases) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        testsupport::LogCapture log;
        EXPECT_EQ(shell::loadSettings(user.path().string()), DesktopSettings{});
        const fs::path aside = file.string() + ".broken-" + std::to_string(++n);
        EXPECT_EQ(readFile(aside), text);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "settings: [" + file.string() + "] broken (" + error +
                                    "); kept as settings.ini.broken-" + std::to_string(n) +
                                    ", using the defaults");
        engine::IniRead rewritten = engine::parseIni(readFile(file));
        ASSERT_TRUE(rewritten.sections) << rewritten.error;
        EXPECT_EQ(*rewritten.sections, shell::settingsToIni(DesktopSettings{}));
    }
}

// A first launch leaves a file with every key, so the player can find what to change.
TEST(DesktopSettings, FirstLaunchWritesEveryKeyWithItsDefault) {
    testsupport::TempDir user;
    EXPECT_EQ(shell::loadSettings(user.path().string()), DesktopSettings{});
    engine::IniRead read = engine::parseIni(readFile(user.path() / "settings.ini"));
    ASSERT_TRUE(read.sections) << read.error;
    const engine::IniSections expected = {{"window",
                                           {{"fullscreen", "false"},
                                            {"width", "450"},
                                            {"height", "800"},
                                            {"x", "centered"},
                                            {"y", "centered"}}},
                                          {"promo", {{"promo_server", ""}}}};
    EXPECT_EQ(*read.sections, expected);
    // Written settings read back as themselves.
    const DesktopSettings placed{true, 600, 900, 12, 34, "https://promo.example.org"};
    shell::SettingsRead back = shell::settingsFromIni(shell::settingsToIni(placed));
    ASSERT_TRUE(back.settings) << back.error;
    EXPECT_EQ(*back.settings, placed);
}

// What the player changed while playing is kept; what the launch chose and the player left
// alone keeps its setting (a --fullscreen or --frame of one run).
TEST(DesktopSettings, AfterARunTheWindowKeepsWhatThePlayerChanged) {
    const DesktopSettings before{false, 450, 800, {}, {}, "https://promo.example.org"};
    const engine::WindowPlace opened{false, 100, 50, 450, 800};
    struct Case {
        engine::WindowPlace opened, left;
        DesktopSettings after;
    };
    const Case cases[] = {
        {opened, opened, before},
        {opened, {true, 100, 50, 450, 800}, {true, 450, 800, {}, {}, before.promoServer}},
        {opened, {false, 100, 50, 600, 900}, {false, 600, 900, {}, {}, before.promoServer}},
        {opened, {false, 7, 9, 450, 800}, {false, 450, 800, 7, 9, before.promoServer}},
        // Opened fullscreen by the command line and left so: the setting stays windowed.
        {{true, 100, 50, 450, 800}, {true, 100, 50, 450, 800}, before},
        // Opened at 500x700 by --frame, then moved: the place is kept, the size is not.
        {{false, 100, 50, 500, 700},
         {false, 3, 4, 500, 700},
         {false, 450, 800, 3, 4, before.promoServer}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shell::settingsAfterRun(before, c.opened, c.left), c.after)
            << c.left.width << "x" << c.left.height << " at " << c.left.x << "," << c.left.y;
    }
}

// Keys the player added, and keys of a later version, stay in the file.
TEST(DesktopSettings, SavingTheWindowKeepsEveryOtherKey) {
    testsupport::TempDir user;
    std::ofstream(user.path() / "settings.ini")
        << "[window]\nwidth = 500\nvsync = off\n[promo]\npromo_server = http://a.example\n"
           "[later]\nkey = value\n";
    shell::saveWindowSettings(user.path().string(), {true, 640, 960, 20, 30, "ignored"});
    engine::IniRead read = engine::parseIni(readFile(user.path() / "settings.ini"));
    ASSERT_TRUE(read.sections) << read.error;
    const engine::IniSections expected = {{"window",
                                           {{"fullscreen", "true"},
                                            {"width", "640"},
                                            {"height", "960"},
                                            {"x", "20"},
                                            {"y", "30"},
                                            {"vsync", "off"}}},
                                          {"promo", {{"promo_server", "http://a.example"}}},
                                          {"later", {{"key", "value"}}}};
    EXPECT_EQ(*read.sections, expected);
    const DesktopSettings back = shell::loadSettings(user.path().string());
    EXPECT_EQ(back, (DesktopSettings{true, 640, 960, 20, 30, "http://a.example"}));
}

}  // namespace
