// The level editor run by the real binary headless, driven by keys and taps as a player drives
// it: a missing pack folder made, cells painted by keys, by taps and by a drag, undone and
// redone, saved, and read back through the game's own level reader; the unsaved-changes
// question; a level tried on the real board and won there by the bot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameRun.h"
#include "engine/core/Plist.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelFile.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::readFile;

// Level N of the pack as the game's reader reads it, as cell values.
std::vector<std::vector<int>> levelOnDisk(const fs::path& pack, int n) {
    const std::optional<engine::PlistValue> root =
        engine::parsePlist(readFile(pack / levelFileLeafName(n)));
    if (!root) return {};
    std::vector<std::vector<int>> grid;
    for (const auto& row : levelRowsFromPlist(*root)) {
        std::vector<int>& cells = grid.emplace_back();
        for (const std::string& cell : row) cells.push_back(readCellValue(cell));
    }
    return grid;
}

std::vector<std::vector<int>> emptyRows(int rows) {
    return std::vector<std::vector<int>>(static_cast<std::size_t>(rows), std::vector<int>(10, -1));
}

bool showsText(const nlohmann::json& node, const std::string& text) {
    if (node.value("text", "") == text) return true;
    for (const nlohmann::json& child : node["children"]) {
        if (showsText(child, text)) return true;
    }
    return false;
}

const char* kCtrl = "key-down Left Ctrl\n";
const char* kCtrlUp = "key-up Left Ctrl\n";

TEST(EditorRun, PaintsByKeysAndTapsUndoesAStrokeWholeAndSaves) {
    GameRun game;
    const fs::path pack = game.file("new pack");
    std::string script =
        "wait 1\n"
        "key 4\nkey Space\n"             // green at the cursor, row 0 column 0
        "key Right\nkey 8\nkey Space\n"  // gold at row 0 column 1
        "tap-node 619\ntap 136 1082\n"   // the palette's violet liquid, row 1 column 1
        "down 34 1023\nmove 102 1023\nmove 170 1023\nmove 238 1023\nup 238 1023\n";  // row 2
    script += std::string(kCtrl) + "key Z\nkey Y\nkey Z\n" + kCtrlUp;
    script += std::string(kCtrl) + "key-down Left Shift\nkey Z\nkey-up Left Shift\nkey Z\n" +
              kCtrlUp;  // redone by Ctrl+Shift+Z and undone again
    script +=
        "key 9\nkey Space\n"                    // crystal at the cursor, row 2 column 3
        "key 0\nkey Right\nkey Space\n"         // stone at row 2 column 4
        "key 1\nkey L\nkey Right\nkey Space\n"  // yellow's liquid at row 2 column 5
        "key Left\nkey Delete\n"                // the stone erased
        "screenshot " +
        game.file("editor.png").string() + "\n";
    script += std::string(kCtrl) + "key S\n" + kCtrlUp;
    script += "dump-tree " + game.file("tree.json").string() + "\n";
    const e2e::RunResult run = game.run(script, {"--edit", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << readFile(game.file("game.log"));

    std::vector<std::vector<int>> expected = emptyRows(10);
    expected[0][0] = 4 - 1;
    expected[0][1] = 7;
    expected[1][1] = 13;
    expected[2][3] = 19;
    expected[2][5] = 12;
    EXPECT_EQ(levelOnDisk(pack, 1), expected);
    EXPECT_FALSE(fs::exists(pack / "level_(2).plist"));
    EXPECT_NE(readFile(pack / "pack.ini").find("name = new pack"), std::string::npos);
    const nlohmann::json tree = nlohmann::json::parse(readFile(game.file("tree.json")));
    EXPECT_TRUE(showsText(tree, "new pack: level 1 of 1")) << tree.dump().substr(0, 2000);
    EXPECT_TRUE(fs::exists(game.file("editor.png")));
}

TEST(EditorRun, LevelsAddedCopiedMovedAndRemovedAreSavedInTheirOrder) {
    GameRun game;
    const fs::path pack = game.file("pack");
    const std::string script =
        "key 2\nkey Space\n"             // level 1: violet at row 0 column 0
        "key N\nkey 3\nkey Space\n"      // level 2: blue
        "key C\nkey Right\nkey Space\n"  // level 3: level 2 copied, one more blue
        "key [\n"                        // level 3 moved before level 2
        "key PageDown\nkey X\n"          // the level after it removed: two levels left
        "key =\nkey =\nkey -\n"          // the level shown has eleven rows
        "key-down Left Ctrl\nkey S\nkey-up Left Ctrl\n";
    const e2e::RunResult run = game.run(script, {"--edit", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << readFile(game.file("game.log"));
    std::vector<std::vector<int>> first = emptyRows(10), second = emptyRows(11);
    first[0][0] = 1;
    second[0][0] = 2;
    second[0][1] = 2;
    EXPECT_EQ(levelOnDisk(pack, 1), first);
    EXPECT_EQ(levelOnDisk(pack, 2), second);
    EXPECT_FALSE(fs::exists(pack / "level_(3).plist"));
}

struct Answer {
    const char* name;
    const char* keys;  // after the back key has asked
    bool saved;
    bool ended;
};

class UnsavedQuestion : public ::testing::TestWithParam<Answer> {};

TEST_P(UnsavedQuestion, TheBackKeyAsksBeforeLosingChanges) {
    const Answer& answer = GetParam();
    GameRun game;
    const fs::path pack = game.file("pack");
    const std::string script = "key 5\nkey Space\nback\nframes 2\ndump-tree " +
                               game.file("asked.json").string() + "\n" + answer.keys +
                               "frames 2\nlog-mark still running\n";
    const e2e::RunResult run = game.run(script, {"--edit", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << readFile(game.file("game.log"));
    const nlohmann::json asked = nlohmann::json::parse(readFile(game.file("asked.json")));
    EXPECT_TRUE(showsText(asked, "Save the changes before leaving?"));
    EXPECT_EQ(fs::exists(pack / "level_(1).plist"), answer.saved);
    const std::string log = readFile(game.file("game.log"));
    EXPECT_EQ(log.find("still running") == std::string::npos, answer.ended) << log;
}

const Answer kAnswers[] = {
    {"save", "key S\n", true, true},
    {"discard", "key D\n", false, true},
    {"cancel_by_the_back_key", "back\n", false, false},
    {"save_by_its_button", "tap-node 691\n", true, true},
    {"cancel_then_leave_unasked_after_saving",
     "key C\nkey-down Left Ctrl\nkey S\nkey-up Left Ctrl\nback\n", true, true},
};
INSTANTIATE_TEST_SUITE_P(Answers, UnsavedQuestion, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind of the palette tapped and painted by a tap: row 0 the seven colours, gold and two
// more colours, row 1 hanging from it the seven liquids, crystal and stone.
TEST(EditorRun, ALevelOfEveryKindIsTriedAndWonOnTheRealBoardFromThePack) {
    GameRun game;
    const fs::path pack = game.file("pack");
    std::vector<std::vector<int>> expected = emptyRows(10);
    expected[0] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1};
    expected[1] = {12, 13, 14, 15, 16, 17, 18, 19, 20, -1};
    const int swatchOf[] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::string script = "wait 1\n";
    for (int i = 0; i < 19; ++i) {
        const int row = i / 10, col = i % 10;
        const engine::Vec2 at = getPosByRowAndCol(row, col, 1175);
        script += "tap-node " + std::to_string(610 + swatchOf[i]) + "\ntap " +
                  std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    }
    script += "key F5\nwait 2\nscreenshot " + game.file("tried.png").string() + "\nautoplay 300\n";
    const e2e::RunResult run = game.run(script, {"--edit", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output << readFile(game.file("game.log"));
    EXPECT_EQ(levelOnDisk(pack, 1), expected);
    const std::string log = readFile(game.file("game.log"));
    EXPECT_NE(log.find("editor: [" + pack.string() + "] trying level 1"), std::string::npos);
    EXPECT_NE(log.find("bot: level 1 won"), std::string::npos) << log;
    // The pack's own record, kept apart from the game's.
    EXPECT_TRUE(fs::exists(game.userDir() / "packs" / "pack"));
}

TEST(EditorRun, AFolderThatCannotBeMadeIsRefused) {
    GameRun game;
    std::ofstream(game.file("a file")) << "in the way\n";
    const e2e::RunResult run =
        game.run("wait 1\n", {"--edit", (game.file("a file") / "pack").string()});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("cannot be made"), std::string::npos) << run.output;
}

}  // namespace
