// A level played by the real binary under a driver script: left alone, level 1 is lost when
// its lowest row reaches the danger line, at the time its descent speed predicts; a shot
// played twice from the same clock gives the same board, score and picture.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

using e2e::GameRun;
using e2e::readFile;

// Level 1 rests at 384 after its 1.8 s intro; its lowest row, 9, hangs at 715.99, so its lower
// edge is 700.28 above the line's centre (365.71) and 693.28 above the line's top edge (the
// line is 14 high). The first catch-up, 0.5 s into play, finds 685.78 > 680 and pulls the board
// down 68 in 0.9 s while the descent of 15 units a second goes on; the descent covers the other
// 632.28 in 42.15 s: the level is lost 43.95 s after it opened.
TEST(PlayLevel, LeftAloneLevelOneIsLostWhenTheBoardReachesTheLine) {
    GameRun game;
    e2e::RunResult run = game.run(
        "clock 2024-01-02 03:04:05\nlevel 1\nwait 43.7\nlog-mark before\nwait 0.5\n"
        "log-mark after\nwait 3\ndump-tree " +
        game.file("tree.json").string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = readFile(game.file("game.log"));
    // The marks are looked for as the script writes them: a bare word could match any line.
    const size_t before = log.find("script: [mark] before");
    const size_t lost = log.find("game: [level 1] lost: a bubble reached the danger line");
    const size_t after = log.find("script: [mark] after");
    ASSERT_NE(before, std::string::npos) << log;
    ASSERT_NE(lost, std::string::npos) << log;
    ASSERT_NE(after, std::string::npos) << log;
    EXPECT_LT(before, lost);
    EXPECT_LT(lost, after);
    EXPECT_NE(readFile(game.file("tree.json")).find("\"GameOverLayer\""), std::string::npos);
}

TEST(PlayLevel, TheSameShotsFromTheSameClockGiveTheSameBoardScoreAndPicture) {
    std::string tree[2], shot[2];
    for (int i = 0; i < 2; ++i) {
        GameRun game;
        e2e::RunResult run = game.run(
            "clock 2024-01-02 03:04:05\nlevel 1\nwait 2.5\ntap 300 900\nwait 1.5\n"
            "tap 420 1000\nwait 0.3\ndump-tree " +
            game.file("tree.json").string() + "\nscreenshot " + game.file("shot.png").string() +
            "\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        tree[i] = readFile(game.file("tree.json"));
        shot[i] = readFile(game.file("shot.png"));
    }
    ASSERT_FALSE(tree[0].empty());
    EXPECT_NE(tree[0].find("\"BubbleLayer\""), std::string::npos);
    EXPECT_EQ(tree[0], tree[1]);
    EXPECT_TRUE(shot[0] == shot[1]) << "the screenshots differ";
}

}  // namespace
