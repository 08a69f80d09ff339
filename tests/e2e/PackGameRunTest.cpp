// A level pack played as its own game by the real binary under the driver: its title names it
// and offers Edit, its map holds only its levels with their stars out of 3 for each, and winning
// its last level leads through the dialog that says so to the pack-complete screen; a pack of one
// level and one of 110 have their maps too, and a level past a pack's last does not open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

// A pack of the game's first `count` levels in the run's folder.
fs::path makePack(const GameRun& game, int count, const std::string& ini) {
    const fs::path pack = game.file("pack");
    fs::create_directories(pack);
    for (int n = 1; n <= count; ++n) {
        const std::string name = "level_(" + std::to_string(n) + ").plist";
        fs::copy_file(testsupport::assetDir() / "level" / name, pack / name);
    }
    std::ofstream(pack / "pack.ini") << ini;
    return pack;
}

// Every node of a dumped tree that `match` takes, in the tree's order.
std::vector<const json*> nodesWhere(const json& node,
                                    const std::function<bool(const json&)>& match) {
    std::vector<const json*> found;
    std::function<void(const json&)> walk = [&](const json& n) {
        if (match(n)) found.push_back(&n);
        // By reference into the tree: value() would hand back a copy the pointers outlive.
        if (n.contains("children")) {
            for (const json& child : n["children"]) walk(child);
        }
    };
    walk(node);
    return found;
}

bool showsText(const json& tree, const std::string& text) {
    return !nodesWhere(tree, [&](const json& n) { return n.value("text", "") == text; }).empty();
}

// The level buttons on the map: the children of the menu tagged 300 in the container.
std::size_t levelButtons(const json& tree) {
    const auto menus = nodesWhere(tree, [](const json& n) {
        return n.value("type", "") == "Menu" && n.value("tag", 0) == 300;
    });
    return menus.size() == 1 ? (*menus[0])["children"].size() : 0;
}

// The map's star count as its bottom bar shows it: "won:most".
std::string starsShown(const json& tree) {
    std::string shown;
    for (const json* n : nodesWhere(
             tree, [](const json& n) { return n.value("image", "") == "bottom_digital.png"; })) {
        shown += n->value("text", "");
    }
    return shown;
}

json treeOf(const GameRun& game, const std::string& name) {
    return json::parse(readFile(game.file(name)));
}

TEST(PackGameRun, APackOfFiveHasItsOwnTitleMapAndEnd) {
    GameRun game;
    const fs::path pack = makePack(game, 5, "[pack]\nname = Woods of Wren\nauthor = Ada\n");
    const std::string dump = " " + game.file("").string();
    const e2e::RunResult run =
        game.run("clock 2026-05-01 09:30:00\nwait 8\ndump-tree" + dump +
                     "title.json\n"
                     "map\nwait 2\ndump-tree" +
                     dump +
                     "map.json\n"
                     "store passLevel 4\nlevel 5\nautoplay 300\nwait 4\ndump-tree" +
                     dump +
                     "win.json\n"
                     "tap-node 400/503\nwait 1\ndump-tree" +
                     dump + "end.json\ndump-store" + dump +
                     "store.json\n"
                     "tap-node 300/400/500\nwait 2\ndump-tree" +
                     dump + "after.json\n",
                 {"--levels", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    std::smatch won;
    ASSERT_TRUE(
        std::regex_search(log, won, std::regex("bot: level 5 won after \\d+ shots, score (\\d+)")))
        << log;

    const json title = treeOf(game, "title.json");
    EXPECT_TRUE(showsText(title, "Woods of Wren\nby Ada"));
    EXPECT_EQ(
        nodesWhere(title,
                   [](const json& n) { return n.value("image", "") == "title_button_edit.png"; })
            .size(),
        1u);

    const json map = treeOf(game, "map.json");
    EXPECT_EQ(levelButtons(map), 5u);
    EXPECT_EQ(starsShown(map), "0:15") << "the stars out of 3 x 5";
    EXPECT_TRUE(showsText(map, "Woods of Wren"));

    EXPECT_TRUE(showsText(treeOf(game, "win.json"), "The last level of the pack!"));
    const json end = treeOf(game, "end.json");
    EXPECT_FALSE(nodesWhere(end, [](const json& n) {
                     return n.value("type", "") == "PackCompleteLayer";
                 }).empty());
    EXPECT_TRUE(showsText(end, "Woods of Wren"));
    const json store = json::parse(readFile(game.file("store.json")));
    const int stars = store["level_5_HightStar"];
    EXPECT_TRUE(showsText(end, std::to_string(stars) + " / 15"));
    EXPECT_TRUE(showsText(end, won[1].str())) << "the total score: level 5's alone";
    EXPECT_EQ(store["passLevel"], 5);

    const json after = treeOf(game, "after.json");
    EXPECT_EQ(levelButtons(after), 5u) << "back on the pack's map";
    EXPECT_EQ(log.find("game: [level 6]"), std::string::npos) << "never on into level 6";
}

TEST(PackGameRun, APackOfOneLevelEndsAfterItAndOpensNoOther) {
    GameRun game;
    const fs::path pack = makePack(game, 1, "[pack]\nname = Just One\n");
    const std::string dump = " " + game.file("").string();
    const e2e::RunResult run = game.run(
        "clock 2026-05-01 09:30:00\nmap\nwait 2\ndump-tree" + dump +
            "map.json\n"
            "level 2\nwait 1\nlevel 1\nautoplay 300\nwait 4\ntap-node 400/503\nwait 1\ndump-tree" +
            dump + "end.json\n",
        {"--levels", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    EXPECT_NE(log.find("game: [level 2] the pack ends at level 1"), std::string::npos) << log;
    EXPECT_NE(log.find("bot: level 1 won"), std::string::npos) << log;
    const json map = treeOf(game, "map.json");
    EXPECT_EQ(levelButtons(map), 1u);
    EXPECT_EQ(starsShown(map), "0:3");
    EXPECT_TRUE(showsText(map, "Just One"));
    EXPECT_TRUE(showsText(treeOf(game, "end.json"), "Just One"));
}

TEST(PackGameRun, APackOf110LevelsHasTheWholeRoad) {
    GameRun game;
    const fs::path pack = makePack(game, 110, "[pack]\nname = The Long Road\n");
    const std::string dump = " " + game.file("").string();
    const e2e::RunResult run =
        game.run("clock 2026-05-01 09:30:00\nmap\nwait 2\ndump-tree" + dump + "map.json\n",
                 {"--levels", pack.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json map = treeOf(game, "map.json");
    EXPECT_EQ(levelButtons(map), 110u);
    EXPECT_EQ(starsShown(map), "0:330");
    EXPECT_TRUE(showsText(map, "The Long Road"));
    EXPECT_EQ(nodesWhere(map,
                         [](const json& n) {
                             return n.value("image", "").starts_with("checkpoint_background") &&
                                    n.value("image", "").ends_with(".jpg");
                         })
                  .size(),
              8u)
        << "seven pages and the sky";
}

}  // namespace
