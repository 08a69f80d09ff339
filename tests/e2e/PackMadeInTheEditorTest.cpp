// A pack made in the level editor and played as a game of its own, by the real binary headless
// under the driver and keys: a level of every kind painted in an empty pack, saved, tried and won
// by the bot, checked by the game's own copies with the result on the screen, then the pack
// played with --levels to its pack-complete screen; and a pack edited from its own title, its
// map following the levels the editor saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "LevelChecks.h"
#include "TreeDump.h"
#include "play/rules/BubbleTables.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::json;
using e2e::readFile;
using e2e::readTree;

const std::string kSave = "key-down Left Ctrl\nkey S\nkey-up Left Ctrl\n";

// Row 0: the seven colours, gold and two colours more; row 1 hanging from it: the seven liquids,
// crystal and stone. The keys pick each kind and paint it at the cursor.
const std::vector<std::vector<int>> kEveryKind = {{0, 1, 2, 3, 4, 5, 6, 7, 0, 1},
                                                  {12, 13, 14, 15, 16, 17, 18, 19, 20, -1}};

std::string keysOf(int kind) {
    if (kind >= 0 && kind <= 7) return "key " + std::to_string(kind + 1) + "\n";
    if (kind >= 12 && kind <= 18) return keysOf(kind - 12) + "key L\n";
    return kind == 19 ? "key 9\n" : "key 0\n";
}

// The cursor starts on row 0, column 0 and walks each row to the right.
std::string paintEveryKind() {
    std::string keys;
    std::size_t at = 0;  // the cursor's column
    for (std::size_t row = 0; row < kEveryKind.size(); ++row) {
        if (row > 0) keys += "key Down\n";
        for (std::size_t col = 0; col < kEveryKind[row].size(); ++col) {
            if (kEveryKind[row][col] < 0) continue;
            for (; at < col; ++at) keys += "key Right\n";
            for (; at > col; --at) keys += "key Left\n";
            keys += keysOf(kEveryKind[row][col]) + "key Space\n";
        }
    }
    return keys;
}

std::string dump(const GameRun& game, const std::string& name) {
    return "dump-tree " + game.file(name).string() + "\n";
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// The kinds of the bubbles on the board, by their pictures.
std::multiset<int> boardKinds(const json& tree) {
    std::map<std::string, int> kindOf;
    for (std::size_t kind = 0; kind < kBubblePictures.size(); ++kind)
        kindOf[kBubblePictures[kind]] = static_cast<int>(kind);
    std::multiset<int> kinds;
    for (const json* layer : e2e::nodesWhere(
             tree, [](const json& n) { return n.value("type", "") == "BubbleLayer"; })) {
        for (const json& child : (*layer)["children"]) {
            if (child.value("type", "") == "Bubble")
                kinds.insert(kindOf.at(child.value("image", "")));
        }
    }
    return kinds;
}

TEST(PackMadeInTheEditor, ALevelOfEveryKindIsWonCheckedAndPlayedAsAPackOfItsOwn) {
    GameRun game;
    const fs::path pack = game.file("pack");
    ASSERT_FALSE(fs::exists(pack));
    const std::string edit = "wait 1\n" + paintEveryKind() + kSave + "key F5\nwait 2\n" +
                             dump(game, "trial.json") + "autoplay 300\nwait 4\n" +
                             dump(game, "won.json") + "tap-node 503\nwait 1\n" +
                             dump(game, "back.json") + "key F6\ncheck-wait 600\n" +
                             dump(game, "checked.json") + "back\n";
    const e2e::RunResult edited = game.run(edit, {"--edit", pack.string()});
    ASSERT_EQ(edited.exitCode, 0) << edited.output;
    const std::string log = readFile(game.file("game.log"));

    std::vector<std::vector<int>> expected = kEveryKind;
    expected.resize(10, std::vector<int>(10, -1));
    EXPECT_EQ(e2e::levelOnDisk(pack, 1), expected);
    EXPECT_FALSE(fs::exists(pack / "level_(2).plist"));
    EXPECT_TRUE(e2e::holdsType(readTree(game.file("trial.json")), "GameScene"));
    EXPECT_NE(log.find("bot: level 1 won"), std::string::npos) << log;
    EXPECT_TRUE(e2e::holdsType(readTree(game.file("back.json")), "EditorLayer"))
        << "the trial's Next goes back to the editor";

    // The check's line as the editor shows it, its figures as the check logged them.
    const std::vector<std::string> shown =
        e2e::textsStartingWith(readTree(game.file("checked.json")), "check: ");
    ASSERT_EQ(shown.size(), 1u) << log;
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(
        shown[0], figures,
        std::regex("check: wins (\\d+) of 16 \\((\\d+)-(\\d+) %\\), median (\\d+) shots?, "
                   "perfect bot (\\d+)/16(, .+)?")))
        << shown[0];
    EXPECT_NE(log.find("editor: [" + pack.string() + "] checked: " + shown[0].substr(7)),
              std::string::npos)
        << log;
    // The same 16 runs of each bot as --check-levels plays them: the same figures.
    testsupport::TempDir scratch;
    const e2e::Check cli = e2e::checkLevels(scratch, pack, "--runs 16 --jobs 4");
    const std::vector<std::string> line = fieldsOf(e2e::lineOf(cli.out, 1));
    ASSERT_GE(line.size(), 9u) << cli.out;
    EXPECT_EQ(line[1], figures[5].str() + "/16");
    EXPECT_EQ(line[5], figures[1].str() + "/16");
    EXPECT_EQ(line[7], figures[2].str() + "-" + figures[3].str() + "%");
    EXPECT_EQ(line[8], figures[4].str());

    GameRun player;
    const std::string play = "clock 2026-05-01 09:30:00\nwait 8\ntap-node 11/20\nwait 2\n" +
                             dump(player, "map.json") + "level 1\nwait 3\n" +
                             dump(player, "board.json") + "autoplay 300\nwait 4\n" +
                             "tap-node 503\nwait 1\n" + dump(player, "end.json");
    const e2e::RunResult played = player.run(play, {"--levels", pack.string()});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    const json map = readTree(player.file("map.json"));
    EXPECT_EQ(e2e::levelButtons(map), 1u);
    EXPECT_EQ(e2e::starsShown(map), "0:3");
    EXPECT_TRUE(e2e::showsText(map, "pack"));
    // The board holds the level as painted: every kind, liquid, crystal and stone included.
    std::multiset<int> painted;
    for (const std::vector<int>& row : kEveryKind) {
        for (int kind : row) {
            if (kind >= 0) painted.insert(kind);
        }
    }
    EXPECT_EQ(boardKinds(readTree(player.file("board.json"))), painted);
    EXPECT_NE(readFile(player.file("game.log")).find("bot: level 1 won"), std::string::npos);
    EXPECT_TRUE(e2e::holdsType(readTree(player.file("end.json")), "PackCompleteLayer"));
}

// A pack played with --levels, edited from its title: a level copied and saved, the copy tried
// and won, the editor back on it, and after leaving to the title Play opens a map of both.
TEST(PackMadeInTheEditor, APackEditedFromItsTitleIsPlayedAsItWasSaved) {
    GameRun game;
    const fs::path pack = game.file("pack");
    fs::create_directories(pack);
    fs::copy_file(testsupport::assetDir() / "level" / "level_(1).plist", pack / "level_(1).plist");
    std::ofstream(pack / "pack.ini") << "[pack]\nname = Woods\n";
    const std::string script =
        "clock 2026-05-01 09:30:00\nwait 8\ntap-node 11/25\nwait 1\n" + dump(game, "editor.json") +
        "key C\n" + kSave + "key F5\nwait 2\nautoplay 300\nwait 4\ntap-node 503\nwait 1\n" +
        dump(game, "back.json") + "back\nwait 1\n" + dump(game, "title.json") +
        "tap-node 11/20\nwait 2\n" + dump(game, "map.json");
    const e2e::RunResult run = game.run(script, {"--levels", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));

    EXPECT_TRUE(e2e::showsText(readTree(game.file("editor.json")), "Woods: level 1 of 1")) << log;
    EXPECT_EQ(e2e::levelOnDisk(pack, 2), e2e::levelOnDisk(pack, 1));
    EXPECT_NE(log.find("bot: level 2 won"), std::string::npos) << log;
    EXPECT_TRUE(e2e::showsText(readTree(game.file("back.json")), "Woods: level 2 of 2"))
        << "back on the level tried";
    EXPECT_TRUE(e2e::holdsType(readTree(game.file("title.json")), "MainCoverLayer"))
        << "leaving the editor goes back to the pack's title";
    const json map = readTree(game.file("map.json"));
    EXPECT_EQ(e2e::levelButtons(map), 2u);
    EXPECT_EQ(e2e::starsShown(map), "0:6");
}

}  // namespace
