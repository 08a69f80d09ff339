// The settings dialog in the real binary, driven headless: by taps from the title (the switches,
// the aim preview, hints and the hint button, written to settings.ini with the player's comments
// kept), by the dialogs' keys and the pad from the pause dialog, and the keyboard's keys given by
// pressing a row and then a key: swapped, refused, left as they were, back to the defaults, and
// playing as set on the next launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameRun.h"
#include "engine/IniFile.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

// The gear in the title's top right corner, and the rows of the settings box (660 x 800 at the
// window's centre, rows from 640 in its space, 84 apart) with no fullscreen row headless.
constexpr const char* kGear = "tap 654 1214\nwait 1\n";
std::string tapRow(int row) {
    return "tap 360 " + std::to_string(240 + 640 - 84 * row) + "\nwait 0.3\n";
}

const json* findType(const json& node, const std::string& type) {
    if (node["type"] == type) return &node;
    for (const json& child : node["children"]) {
        if (const json* found = findType(child, type)) return found;
    }
    return nullptr;
}

bool holds(const json& node, const std::string& field, const std::string& value) {
    if (node.contains(field) && node[field] == value) return true;
    for (const json& child : node["children"]) {
        if (holds(child, field, value)) return true;
    }
    return false;
}

std::string dump(GameRun& game, const char* command, const std::string& file) {
    return std::string(command) + " " + game.file(file).string() + "\n";
}

const std::string kPlayersFile =
    "# my settings, kept by hand\n"
    "[window]\n"
    "; the small window for the laptop\n"
    "width = 450\n"
    "height = 800\n"
    "\n"
    "[play]\n"
    "# I turn the preview on some days\n"
    "aim_preview = off\n"
    "hints = on\n"
    "hint_button = off\n"
    "\n"
    "# my keys\n"
    "[keys]\n"
    "fire = Space, Up\n";

void writePlayersFile(GameRun& game) {
    fs::create_directories(game.userDir());
    std::ofstream(game.userDir() / "settings.ini") << kPlayersFile;
}

engine::IniSections readBack(GameRun& game) {
    const engine::IniRead read = engine::parseIni(readFile(game.userDir() / "settings.ini"));
    EXPECT_TRUE(read.sections) << read.error;
    return read.sections.value_or(engine::IniSections{});
}

TEST(SettingsRun, TapsFromTheTitleSetEachRowAndTheFileKeepsThePlayersComments) {
    GameRun game;
    writePlayersFile(game);
    const std::string script =
        "clock 2027-01-04 09:00:00\nwait 3\n" + std::string(kGear) +
        dump(game, "dump-tree", "open.json") + dump(game, "screenshot", "settings-title.png") +
        tapRow(0) +              // music off
        tapRow(2) + tapRow(2) +  // aim preview: first bounce, full
        tapRow(3) +              // hints off
        tapRow(4) +              // hint button on
        dump(game, "dump-tree", "set.json") + dump(game, "dump-store", "store.json") +
        "back\nwait 0.5\n" + dump(game, "dump-tree", "closed.json");
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(findType(json::parse(readFile(game.file("open.json"))), "SettingsLayer"), nullptr);
    const json set = json::parse(readFile(game.file("set.json")));
    const json* dialog = findType(set, "SettingsLayer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(holds(*dialog, "text", "full"));
    EXPECT_TRUE(holds(*dialog, "text", "on (needs hints)"));
    // The title's own switch beneath follows the settings.
    EXPECT_TRUE(holds(*findType(set, "MainCoverLayer"), "image", "navigation_button_3_close.png"));
    EXPECT_EQ(json::parse(readFile(game.file("store.json")))["Music"], "off");
    EXPECT_EQ(findType(json::parse(readFile(game.file("closed.json"))), "SettingsLayer"), nullptr);

    const std::string text = readFile(game.userDir() / "settings.ini");
    for (const char* kept :
         {"# my settings, kept by hand\n", "; the small window for the laptop\n",
          "# I turn the preview on some days\naim_preview = full\n", "# my keys\n"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " not in\n" << text;
    }
    const engine::IniSections ini = readBack(game);
    EXPECT_EQ(ini.at("play").at("hints"), "off");
    EXPECT_EQ(ini.at("play").at("hint_button"), "on");
}

// From the pause dialog by the dialogs' keys and the controller alone: the settings reached and
// a row pressed by each, and the dialog left by the pad's B, back to the pause dialog.
TEST(SettingsRun, ThePauseDialogsSettingsByKeysAndThePad) {
    GameRun game;
    const std::string script =
        "clock 2027-01-04 09:00:00\nlevel 1\nwait 3\nkey P\nwait 1.5\n"
        // Back from Resume, ringed as the pause dialog opens, past Restart round to its settings.
        "key-down Left Shift\nkey Tab\nkey Tab\nkey-up Left Shift\nkey Return\nwait 1\n" +
        dump(game, "dump-tree", "open.json") + dump(game, "screenshot", "settings-pause.png") +
        // The first row, music, is ringed as the settings open; the third is the aim preview.
        "key Down\nkey Down\nkey Return\nwait 0.3\n"
        "pad-attach\npad dpdown\npad a\nwait 0.3\n"  // hints, by the pad
        "key P\nwait 0.3\n" +                        // the pause dialog's key stays unheard
        dump(game, "dump-tree", "set.json") +
        "pad b\nwait 0.5\n" + dump(game, "dump-tree", "back.json");
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(findType(json::parse(readFile(game.file("open.json"))), "SettingsLayer"), nullptr);
    const engine::IniSections ini = readBack(game);
    EXPECT_EQ(ini.at("play").at("aim_preview"), "first-bounce");
    EXPECT_EQ(ini.at("play").at("hints"), "off");
    const json set = json::parse(readFile(game.file("set.json")));
    EXPECT_NE(findType(set, "SettingsLayer"), nullptr);
    EXPECT_NE(findType(set, "PauseLayer"), nullptr);
    const json back = json::parse(readFile(game.file("back.json")));
    EXPECT_EQ(findType(back, "SettingsLayer"), nullptr);
    EXPECT_NE(findType(back, "PauseLayer"), nullptr);
}

std::string said(GameRun& game, const std::string& file) {
    const json tree = json::parse(readFile(game.file(file)));
    const json* keys = findType(tree, "KeyBindingsLayer");
    if (!keys) return "<no keys dialog>";
    // The line under the title is the box's only label outside the rows.
    for (const json& child : (*keys)["children"]) {
        if (child["tag"] != 300) continue;
        for (const json& inBox : child["children"]) {
            if (inBox["type"] == "Label") return inBox["text"];
        }
    }
    return "<nothing said>";
}

TEST(SettingsRun, AKeyPressedForAnActionIsSwappedRefusedOrLeftAndDefaultsPutThemBack) {
    GameRun game;
    writePlayersFile(game);
    // The keys dialog's rows: from 935 in its box (660 x 1200 at the centre), 75 apart.
    const auto row = [](int i) {
        return "tap 360 " + std::to_string(40 + 935 - 75 * i) + "\nwait 0.3\n";
    };
    const std::string script =
        "clock 2027-01-04 09:00:00\nwait 3\n" + std::string(kGear) + tapRow(5) + "wait 1\n" +
        row(2) + "key Down\nwait 0.2\n" + dump(game, "dump-tree", "swapped.json") +
        dump(game, "screenshot", "keys.png") + row(5) + "key Tab\nwait 0.2\n" +
        dump(game, "dump-tree", "refused.json") + row(4) + "key Escape\nwait 0.2\n" +
        dump(game, "dump-tree", "left.json") + dump(game, "dump-store", "store.json") +
        "log-mark before the defaults\n";
    e2e::RunResult run = game.run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(said(game, "swapped.json"), "Fire: Down. Swap had Down and now has Space.");
    EXPECT_EQ(said(game, "refused.json"), "Tab moves in the dialogs: back cannot have it.");
    EXPECT_EQ(said(game, "left.json"), "Pause keeps its keys.");
    const std::string text = readFile(game.userDir() / "settings.ini");
    EXPECT_NE(text.find("# my keys\n[keys]\nfire = Down, Up\n"), std::string::npos) << text;
    engine::IniSections ini = readBack(game);
    EXPECT_EQ(ini.at("keys").at("swap"), "Space, Tab");
    EXPECT_EQ(ini.at("keys").at("back"), "Escape, Backspace");
    EXPECT_EQ(ini.at("keys").at("pause"), "P");

    // The next launch plays as set: Down fires, and Defaults puts the keys back.
    e2e::RunResult next = game.run(
        "clock 2027-01-04 09:10:00\nlevel 1\nwait 3\nlog-mark the new keys\nkey Down\nwait 1\n"
        "map\nwait 1\nback\nwait 2\n" +
        std::string(kGear) + tapRow(5) + "wait 1\ntap-node 400/720\nwait 0.3\n");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    const std::string log = readFile(game.file("game.log"));
    EXPECT_NE(log.find("[keys] a shot let go", log.find("the new keys")), std::string::npos) << log;
    EXPECT_NE(log.find("settings: [keys] Every action has the keys the game comes with."),
              std::string::npos);
    ini = readBack(game);
    EXPECT_EQ(ini.at("keys").at("fire"), "Space, Up");
    EXPECT_EQ(ini.at("keys").at("swap"), "Down, Tab");
}

}  // namespace
