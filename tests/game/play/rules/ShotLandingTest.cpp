// The landing steps of one shot on the board's kinds, in the game's order.
#include <gtest/gtest.h>

#include "game/play/BoardText.h"
#include "play/rules/ShotLanding.h"

namespace {

TEST(ShotLanding, ClearOfFiveAndFallOfThreeScores180) {
    // Red (0,2)..(0,5) with the shot at (0,6); the greys hang from (0,3) and (0,4) only.
    BoardCells board = boardFromText({
        "..rrrr....",
        "..ee......",
        "..e.......",
    });
    const LandingOutcome out = settleShot(board, {0, 6}, BUBBLE_RED, false);
    EXPECT_EQ(out.cleared, 5);
    EXPECT_EQ(out.fallen, 3);
    EXPECT_EQ(out.points, 180);
    EXPECT_EQ(board.occupiedCount(), 0);
}

TEST(ShotLanding, GroupOfTwoStaysAndNothingScores) {
    BoardCells board = boardFromText({"r........."});
    const LandingOutcome out = settleShot(board, {0, 1}, BUBBLE_RED, false);
    EXPECT_EQ(out.removed(), 0);
    EXPECT_EQ(out.points, 0);
    EXPECT_EQ(board.kindAt(0, 1), BUBBLE_RED);
    EXPECT_EQ(out.shotCell, (RowCol{0, 1}));
}

TEST(ShotLanding, ShotAgainstGoldFollowsTheChainAndMatchesFromItsEnd) {
    // The shot at (1,3) touches gold (0,3), chained to (0,2); from (0,2) it meets two reds.
    BoardCells board = boardFromText({
        "rrnn......",
    });
    const LandingOutcome out = settleShot(board, {1, 3}, BUBBLE_RED, true);
    EXPECT_EQ(out.goldCollected, 2);
    EXPECT_EQ(out.shotCell, (RowCol{0, 2}));
    EXPECT_EQ(out.cleared, 3);
    EXPECT_EQ(board.occupiedCount(), 0);
}

TEST(ShotLanding, GoldThatFallsPaysAndReplacedGoldDoesNot) {
    BoardCells board = boardFromText({
        "rr........",
        "n.........",
    });
    // Clearing the reds (with the shot at (0,2)) drops the gold below them.
    const LandingOutcome out = settleShot(board, {0, 2}, BUBBLE_RED, false);
    EXPECT_EQ(out.cleared, 3);
    EXPECT_EQ(out.fallen, 1);
    EXPECT_EQ(out.goldFallen, 1);
    EXPECT_EQ(out.gold(), 1);

    BoardCells covered = boardFromText({"n........."});
    const LandingOutcome replaced = settleShot(covered, {0, 0}, BUBBLE_BLUE, false);
    EXPECT_EQ(replaced.replacedKind, BUBBLE_GOLD);
    EXPECT_EQ(replaced.gold(), 0);
    EXPECT_EQ(covered.kindAt(0, 0), BUBBLE_BLUE);
}

TEST(ShotLanding, CrystalGrowsTheShotColourAndLiquidRepaintsItsRow) {
    BoardCells crystal = boardFromText({"bc........"});
    settleShot(crystal, {0, 0}, BUBBLE_GREEN, false);  // replaces the blue, touches the crystal
    EXPECT_EQ(crystal.kindAt(0, 1), BUBBLE_GREEN);
    EXPECT_EQ(crystal.kindAt(0, 2), BUBBLE_GREEN);  // an empty neighbour filled
    EXPECT_EQ(crystal.kindAt(1, 1), BUBBLE_GREEN);

    BoardCells liquid = boardFromText({"yyB.yy...."});
    settleShot(liquid, {0, 3}, BUBBLE_RED, false);
    for (int c : {0, 1, 2, 3, 4, 5}) EXPECT_EQ(liquid.kindAt(0, c), BUBBLE_BLUE) << c;
    EXPECT_EQ(liquid.kindAt(0, 6), BUBBLE_NONE);
}

TEST(ShotLanding, BombShotClearsItsAreaWithoutGrowingCrystals) {
    BoardCells board = boardFromText({"rgbc......"});
    const LandingOutcome out = settleShot(board, {1, 1}, BUBBLE_SMALL_BOMB, false);
    EXPECT_GE(out.cleared, 3);
    EXPECT_EQ(board.kindAt(1, 1), BUBBLE_NONE);
}

TEST(ShotLanding, LaterStepsMeetTheClearWhereTheSceneHasIt) {
    // The clear takes the shot's own cell at once and the rest of its cells 0.03 s apart, so
    // the crystal and liquid steps still find them on the board; a shot that clears nothing
    // drops what hangs loose before those steps.
    struct Case {
        const char* name;
        BoardCells board;
        RowCol shot;
        BUBBLE_COLOR kind;
        BoardCells after;
    };
    const Case cases[] = {
        {"a crystal grows into the shot's cell, not into the group still clearing",
         boardFromText({"rrc......."}),
         {1, 1},
         BUBBLE_RED,
         boardFromText({"..rr......", ".rr......."})},
        {"a bomb's liquid neighbour, still clearing, repaints its row",
         boardFromText({"rrrrrrrrrr", "gB.....ggg"}),
         {2, 1},
         BUBBLE_SMALL_BOMB,
         boardFromText({"rrrrrrrrrr", ".......bbb"})},
        {"a liquid that hung from collected gold falls before it could repaint",
         boardFromText({"...n....rr", "..Y.....r."}),
         {1, 3},
         BUBBLE_RED,
         boardFromText({"........rr", "........r."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardCells board = c.board;
        settleShot(board, c.shot, c.kind, false);
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < kGridCols; ++col)
                EXPECT_EQ(board.kindAt(r, col), c.after.kindAt(r, col)) << r << "," << col;
        }
        EXPECT_EQ(board.occupiedCount(), c.after.occupiedCount());
    }
}

}  // namespace
