// The level map in the real binary: a level is chosen with a tap, a booster bought in the
// pre-level dialog, the level played and won, through the treasure boxes back on the map the
// marker walks on and the
// next level's dialog opens by itself; the map scrolls by dragging, and the back key leads to
// the title and keeps the saved offset.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;
using nlohmann::json;

// Next on the level-complete box (700 x 760 at 360, 711): (bw / 1.5, bh / 6.8) in the box.
constexpr const char* kNextButton = "477 443";

TEST(MapRun, ALevelIsChosenPaidForPlayedAndTheMarkerWalksOn) {
    GameRun game;
    const std::string bought = game.file("bought.json").string();
    const std::string after = game.file("after.json").string();
    const std::string tree = game.file("tree.json").string();
    e2e::RunResult run = game.run(
        "clock 2026-05-01 09:30:00\nmap\nwait 2\n"
        "store BombItemEnable true\nstore nutTotalCount 100\n"
        "tap-node 300/0\nwait 1\n"  // level 1's button, then the dialog's pop-in
        "tap-node 608\n"            // mark the rainbow
        "tap-node 300/400/500\nwait 1\n"
        "dump-store " +
        bought + "\nautoplay 120\nwait 3\ntap " + kNextButton +
        // A first clear: the treasure boxes first, and their Next to the map.
        "\nwait 1.5\ntap-node 210/211\nwait 2.5\ndump-tree " + tree + "\ndump-store " + after +
        "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    EXPECT_NE(log.find("bot: level 1 won"), std::string::npos) << log;

    const json before = json::parse(readFile(bought));
    const json won = json::parse(readFile(after));
    EXPECT_EQ(before["nutTotalCount"], 95);
    EXPECT_EQ(won["BombCount"], before["BombCount"]) << "bought before the level, kept";
    EXPECT_EQ(won["passLevel"], 1);
    EXPECT_EQ(won["isNewpassLevel"], false) << "the map opened level 2 by itself";
    const std::string scene = readFile(tree);
    EXPECT_NE(scene.find("\"MainMenuLayer\""), std::string::npos);
    EXPECT_NE(scene.find("\"PayLayer\""), std::string::npos);
}

TEST(MapRun, TheMapScrollsByDraggingAndTheBackKeyLeadsToTheTitleKeepingTheSavedOffset) {
    GameRun game;
    const std::string store = game.file("store.json").string();
    e2e::RunResult run = game.run(
        "clock 2026-05-01 09:30:00\nstore passLevel 30\nmap\nwait 2\n"
        "down 360 900\nmove 360 700\nmove 360 500\nmove 360 300\nup 360 300\nwait 2\n"
        "dump-tree " +
        game.file("tree.json").string() + "\nback\nwait 0.2\ndump-store " + store + "\ndump-tree " +
        game.file("title.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json tree = json::parse(readFile(game.file("tree.json")));
    // The drag down the screen pulls the pages down: the container sits lower than the frontier's
    // scroll step (185 for level 31) left it.
    std::function<const json*(const json&)> container = [&](const json& node) -> const json* {
        if (node.value("type", "") == "ScrollView") return &node["children"][0];
        for (const json& child : node["children"]) {
            if (const json* found = container(child)) return found;
        }
        return nullptr;
    };
    const json* scrolled = container(tree);
    ASSERT_NE(scrolled, nullptr);
    EXPECT_LT((*scrolled)["y"].get<float>(), -185 - 500) << "past the frontier's own step";
    EXPECT_NE(readFile(game.file("title.json")).find("\"MainCoverLayer\""), std::string::npos);
    EXPECT_EQ(json::parse(readFile(store)).value("scrollVieY", 0.0f), 0.0f)
        << "leaving by the back key keeps the saved offset";
}

}  // namespace
