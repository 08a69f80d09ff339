// The treasure boxes in the real binary: a first clear of level 1 won by the bot, Next on the
// level-complete dialog, a box opened with the key just won, the award in the saved record, and
// Next on to the map.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;

TEST(TreasureRun, AFirstClearsNextLeadsToTheBoxesAndABoxPaysItsAward) {
    GameRun game;
    // The win dialog's menu is tagged 400 and its Next 503; the top left box stands at
    // (133, 400) once the deal's sweep has passed.
    e2e::RunResult run = game.run(
        "clock 2024-05-01 09:30:00\nstore nutTotalCount 200\nlevel 1\nautoplay 120\nwait 3\n"
        "tap-node 400/503\nwait 1.5\ndump-tree " +
        game.file("tree.json").string() + "\ntap 133 400\nwait 4\nscreenshot " +
        game.file("opened.png").string() + "\ndump-store " + game.file("store.json").string() +
        "\ntap-node 210/211\nwait 2.5\ndump-tree " + game.file("map.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    ASSERT_NE(log.find("bot: level 1 won"), std::string::npos);
    EXPECT_NE(log.find("awaid"), std::string::npos);
    EXPECT_NE(readFile(game.file("tree.json")).find("\"GameAwardScene\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(game.file("opened.png")));

    // The one opening: its log line names the key and its new value, which the record holds.
    const std::size_t at = log.find("Tag = ");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("Tag = ", at + 1), std::string::npos) << "one box opened";
    int index = -1, value = -1;
    char key[64] = {};
    ASSERT_EQ(std::sscanf(log.c_str() + at, "Tag = %d : %63s = %d", &index, key, &value), 3);
    const std::string store = readFile(game.file("store.json"));
    EXPECT_NE(store.find("\"" + std::string(key) + "\": " + std::to_string(value)),
              std::string::npos)
        << store;
    // The first launch's key and the first clear's, one spent (a key award adds its own).
    if (std::string(key) != "GameKey") {
        EXPECT_NE(store.find("\"GameKey\": 1,"), std::string::npos) << store;
    }
    // Next leads to the map, where the marker has moved on and level 2's dialog opens.
    const std::string map = readFile(game.file("map.json"));
    EXPECT_NE(map.find("\"MainMenuLayer\""), std::string::npos);
    EXPECT_NE(map.find("\"PayLayer\""), std::string::npos);
    EXPECT_EQ(map.find("\"GameAwardScene\""), std::string::npos);
}

}  // namespace
