// The result and pause dialogs in the real binary: a level won by the bot banks its results,
// and a level paused by the back key resumes from a tap on Resume and pauses again when the
// window goes to the background.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;

TEST(DialogsRun, AWonLevelBanksItsResults) {
    GameRun game;
    e2e::RunResult run = game.run(
        "clock 2024-05-01 09:30:00\nlevel 1\nautoplay 120\nwait 3\n"
        "dump-tree " +
        game.file("tree.json").string() + "\ndump-store " + game.file("store.json").string() +
        "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(readFile(game.file("game.log")).find("bot: level 1 won"), std::string::npos);
    EXPECT_NE(readFile(game.file("tree.json")).find("\"GameWinLayer\""), std::string::npos);
    const std::string store = readFile(game.file("store.json"));
    EXPECT_NE(store.find("\"passLevel\": 1"), std::string::npos) << store;
    EXPECT_NE(store.find("\"isNewpassLevel\": true"), std::string::npos) << store;
    EXPECT_NE(store.find("\"level_1_HightStar\": 3"), std::string::npos) << store;
}

TEST(DialogsRun, PauseResumeAndPauseOnTheBackground) {
    GameRun game;
    const auto tree = [&](int i) { return game.file("tree" + std::to_string(i) + ".json"); };
    // Resume sits at (360, 685) once the box has settled at h / 1.8.
    e2e::RunResult run =
        game.run("clock 2024-05-01 09:30:00\nlevel 1\nwait 3\nback\nwait 1.5\ndump-tree " +
                 tree(1).string() + "\ntap 360 685\nwait 0.5\ndump-tree " + tree(2).string() +
                 "\nbackground\nforeground\nwait 1.5\ndump-tree " + tree(3).string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(readFile(tree(1)).find("\"PauseLayer\""), std::string::npos);
    EXPECT_EQ(readFile(tree(2)).find("\"PauseLayer\""), std::string::npos);
    EXPECT_NE(readFile(tree(3)).find("\"PauseLayer\""), std::string::npos);
}

}  // namespace
