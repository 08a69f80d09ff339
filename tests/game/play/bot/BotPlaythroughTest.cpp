// The bot's model games on small boards: won, reproducible, predictions that hold.
#include <gtest/gtest.h>

#include "game/play/BoardText.h"
#include "play/bot/BotPlaythrough.h"

namespace {

// Bubble positions depend on this height, so the list and the expected position must both be
// computed with it.
constexpr float kH = 1280.0f;

TEST(BotPlaythrough, BubbleListFollowsLandingsInTheGamesOrder) {
    BoardCells board = boardFromText({"rgb......."});
    BoardBubbleList list = bubbleListFor(board, kH);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].cell, (RowCol{0, 1}));
    EXPECT_EQ(list[1].pos.x, getPosByRowAndCol(0, 1, kH).x);

    board.clear({0, 0});               // cleared
    board.set({0, 2}, BUBBLE_YELLOW);  // repainted: a new bubble
    board.set({1, 0}, BUBBLE_RED);     // a landed shot
    // The sync edits the existing list: (0, 1) survives and moves from index 1 to 0, then (0, 2)
    // and (1, 0) follow. One bubble gone and one landed leave the size at 3, so the cells and
    // kinds are checked too.
    syncBubbleList(list, board, kH);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].cell, (RowCol{0, 1}));
    EXPECT_EQ(list[1].cell, (RowCol{0, 2}));
    EXPECT_EQ(list[1].kind, BUBBLE_YELLOW);
    EXPECT_EQ(list[2].cell, (RowCol{1, 0}));
}

// Builds a new board on each call, so no playthrough starts from another's leftovers. It holds 36
// bubbles in four colours.
BoardCells smallLevel() {
    return boardFromText({
        "rrbbyyggrr",
        "bbyyggrrb.",
        "yygg.rrbby",
        "g.rrbb.yyg",
    });
}

TEST(BotPlaythrough, WinsASmallBoardWithEveryLandingAsPredicted) {
    PlaythroughOptions options;
    options.seed = 7;
    const PlaythroughResult r = playLevelModel(smallLevel(), options);
    EXPECT_EQ(r.outcome, LevelOutcome::Won);
    EXPECT_GT(r.shots, 0);
    EXPECT_LT(r.shots, 40);
    EXPECT_GT(r.score, 0);
    EXPECT_EQ(r.mispredictions, 0);
}

TEST(BotPlaythrough, SameSeedSameGameAndTheShotLimitStopsIt) {
    PlaythroughOptions options;
    options.seed = 3;
    const PlaythroughResult a = playLevelModel(smallLevel(), options);
    const PlaythroughResult b = playLevelModel(smallLevel(), options);
    EXPECT_EQ(a.shots, b.shots);
    EXPECT_EQ(a.swaps, b.swaps);
    EXPECT_EQ(a.score, b.score);

    // The seed stays 3; only the limit changes. A game cut short reports Playing, neither won nor
    // lost.
    options.shotLimit = 1;
    const PlaythroughResult cut = playLevelModel(smallLevel(), options);
    EXPECT_EQ(cut.shots, 1);
    EXPECT_EQ(cut.outcome, LevelOutcome::Playing);
}

}  // namespace
