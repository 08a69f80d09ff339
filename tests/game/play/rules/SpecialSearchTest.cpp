// Ripple and bomb areas, gold chains, the rainbow shot, crystals and liquid rows.
#include <gtest/gtest.h>

#include <random>

#include "game/play/BoardText.h"
#include "play/rules/BoardSearch.h"
#include "play/rules/SpecialSearch.h"

namespace {

// Checks the special bubbles in two stages: searches that return lists of cells, and steps that
// change the board from such a list. Expected lists are compared in order, because later steps
// depend on it: the last gold cell can become the shot's resting place and the last liquid sets
// the colour. Area searches take a cell without a board, while the chain, clear, crystal and
// liquid searches read the board's kinds.
TEST(SpecialSearch, SmallBombReachesTwoLeftInTheMiddle) {
    // The cell and its six neighbours come first, then what the left neighbour (4, 3) adds: (4,
    // 2), (3, 2) and (5, 2). Its other neighbours are already listed and are not repeated.
    EXPECT_EQ(
        findSmallBombArea({4, 4}),
        (CellList{{4, 4}, {4, 3}, {4, 5}, {3, 3}, {5, 3}, {3, 4}, {5, 4}, {4, 2}, {3, 2}, {5, 2}}));
}

TEST(SpecialSearch, SmallBombInColumnZeroExpandsItsRightNeighbour) {
    // Column 0 has no left neighbour, so the first one listed is (4, 1), and that is the one
    // expanded.
    EXPECT_EQ(findSmallBombArea({4, 0}),
              (CellList{{4, 0}, {4, 1}, {3, 0}, {5, 0}, {4, 2}, {3, 1}, {5, 1}}));
}

TEST(SpecialSearch, RippleReachesTwoToBothSidesAndBigBombFurther) {
    const CellList ripple = findRippleArea({4, 4});
    // Seven cells for the centre and its ring, three more from the left neighbour and three from
    // the right make 13.
    ASSERT_EQ(ripple.size(), 13u);
    // The right neighbour (4, 5) is the second one expanded.
    EXPECT_EQ(CellList(ripple.begin() + 10, ripple.end()), (CellList{{4, 6}, {3, 5}, {5, 5}}));
    const CellList big = findBigBombArea({4, 4});
    // The big bomb adds the neighbours of the upper-left neighbour (3, 3).
    ASSERT_EQ(big.size(), 15u);
    // The big bomb's list begins with the whole ripple in the same order, so its extra cells can
    // be checked as a tail.
    EXPECT_EQ(CellList(big.begin(), big.begin() + 13), ripple);
    EXPECT_EQ(CellList(big.begin() + 13, big.end()), (CellList{{2, 3}, {2, 4}}));
}

TEST(SpecialSearch, GoldChainFollowsGoldOnlyBreadthFirst) {
    const BoardCells board = boardFromText({
        "nnn.n.....",
        ".r.r......",
    });
    // From the shot at (1,1): (0,1) and (0,2) touch it, (0,0) chains through (0,1); (0,4)
    // touches only the red (1,3).
    EXPECT_EQ(findGoldChain(board, {1, 1}), (CellList{{0, 1}, {0, 2}, {0, 0}}));
}

TEST(SpecialSearch, ShotThatTouchedGoldEndsInTheLastCollectedCell) {
    BoardCells board = boardFromText({
        "nnn.......",
        ".r........",
    });
    const CellList chain = findGoldChain(board, {1, 1});
    // The chain is (0,1), (0,2), (0,0). With the flag true the red shot leaves (1,1) and rests in
    // the last of these, while the other gold cells empty.
    const RowCol end = collectGold(board, {1, 1}, chain, true);
    EXPECT_EQ(end, (RowCol{0, 0}));
    EXPECT_EQ(board, boardFromText({"r........."}));
}

TEST(SpecialSearch, ShotThatTouchedSomethingElseStaysAndGoldEmpties) {
    BoardCells board = boardFromText({
        "nnn.......",
        ".r........",
    });
    // With the flag false the chain is emptied just the same, but the shot keeps its cell.
    const RowCol end = collectGold(board, {1, 1}, findGoldChain(board, {1, 1}), false);
    EXPECT_EQ(end, (RowCol{1, 1}));
    EXPECT_EQ(board, boardFromText({"..........", ".r........"}));
}

// Where the preview rings a shot is where the gold step leaves it: the cases the game names,
// then boards of random gold, red and holes, the shot snapped anywhere on them.
TEST(SpecialSearch, TheRestingCellIsWhereTheGoldStepLeavesTheShot) {
    struct Case {
        const char* name;
        BoardCells board;
        bool hitIsGold;
        RowCol rest;
    };
    const Case cases[] = {
        {"touched gold with two chained behind",
         boardFromText({"nnn.......", ".r........"}),
         true,
         {0, 0}},
        {"touched something else beside gold",
         boardFromText({"nnn.......", ".r........"}),
         false,
         {1, 1}},
        {"no gold near", boardFromText({"bbb.......", ".r........"}), true, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restingCell(c.board, {1, 1}, c.hitIsGold), c.rest);
    }
    std::mt19937 draw(5151);
    int followed = 0;
    for (int round = 0; round < 400; ++round) {
        BoardCells board;
        for (int r = 0; r < 6; ++r) {
            for (int col = 0; col < 10; ++col) {
                const unsigned d = draw() % 10;
                if (d < 4) board.set({r, col}, BUBBLE_GOLD);
                if (d >= 4 && d < 7) board.set({r, col}, BUBBLE_RED);
            }
        }
        const RowCol shot{static_cast<int>(draw() % 6), static_cast<int>(draw() % 10)};
        board.set(shot, BUBBLE_BLUE);
        for (bool hitIsGold : {false, true}) {
            BoardCells played = board;
            const RowCol end = collectGold(played, shot, findGoldChain(played, shot), hitIsGold);
            EXPECT_EQ(restingCell(board, shot, hitIsGold), end) << round;
            followed += !(end == shot);
        }
    }
    EXPECT_GT(followed, 100) << "the boards put gold beside the shot often enough";
}

// The rainbow counts as a member of the list and leads it, so one neighbour makes two, short of
// the three a clear needs, and two neighbours are enough.
TEST(SpecialSearch, RainbowShotClearsTheGroupsAroundIt) {
    // Touching one red: two cells, nothing clears.
    EXPECT_TRUE(findClearCells(boardFromText({"wr........"}), {0, 0}).empty());
    // One red and one blue: all three.
    EXPECT_EQ(findClearCells(boardFromText({"rwb......."}), {0, 1}),
              (CellList{{0, 1}, {0, 0}, {0, 2}}));
    // Two separate reds are joined through the rainbow itself.
    EXPECT_EQ(findRainbowClearCells(boardFromText({"rwr......."}), {0, 1}),
              (CellList{{0, 1}, {0, 0}, {0, 2}}));
    // Stones and crystals beside it go too once the list reaches three.
    EXPECT_EQ(findClearCells(boardFromText({"twc......."}), {0, 1}).size(), 3u);
}

TEST(SpecialSearch, CrystalFillsItsEmptyNeighboursWithTheShotsColour) {
    BoardCells board = boardFromText({
        "rrrr......",
        ".c........",
        "..r.......",
    });
    // The crystals are looked up before any grow, since growing turns them into the shot's colour
    // and a later search would not find them.
    const CellList crystals = findCrystalNeighbours(board, {2, 2});
    ASSERT_EQ(crystals, (CellList{{1, 1}}));
    // The result lists the changed cells, the crystal first; neighbours that already held a bubble
    // are left out and keep their kind.
    const CellList made = growCrystals(board, crystals, BUBBLE_RED);
    // (1,1)'s neighbours: (1,0) empty, (1,2) empty, (0,1), (2,1) empty, (0,2), (2,2).
    EXPECT_EQ(made, (CellList{{1, 1}, {1, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(board, boardFromText({"rrrr......", "rrr.......", ".rr......."}));
}

TEST(SpecialSearch, CrystalWithAllNeighboursTakenOnlyChangesItself) {
    BoardCells board = boardFromText({
        "ggg.......",
        "gcg.......",
        ".gg.......",
    });
    EXPECT_EQ(growCrystals(board, {{1, 1}}, BUBBLE_BLUE), (CellList{{1, 1}}));
    EXPECT_EQ(board.kindAt(1, 1), BUBBLE_BLUE);
}

TEST(SpecialSearch, TwoLiquidNeighboursRepaintBothRowsInTheLaterColour) {
    // Shot at (3,4) (odd): red liquid upper left (2,4), blue liquid lower right (4,5).
    BoardCells board = boardFromText({
        "yyyyyyyyyy",
        "yyyyyyyyyy",
        "gg..R.ntcg",
        "o...r.....",
        "v....Bv...",
    });
    const LiquidFind found = findLiquidNeighbours(board, {3, 4});
    EXPECT_EQ(found.cells, (CellList{{2, 4}, {4, 5}}));
    // The lower right liquid is found after the upper left one, so its blue wins for both rows and
    // its cell is the one that flashes.
    EXPECT_EQ(found.colour, BUBBLE_BLUE);
    EXPECT_EQ(found.flashCell, (RowCol{4, 5}));
    const CellList rows = findColourfulCells(board, found.cells);
    // Each row is listed from the liquid to the right end and then swept in full, repeats kept:
    // column 4 gives 1 + 5 + 10 = 16 and column 5 gives one less, 31 in all.
    EXPECT_EQ(rows.size(), 2u * (1 + 5 + 10) - 1);
    repaintCells(board, rows, found.colour);
    // Gold, stone and crystal in the two rows turn blue too, but gaps stay empty, and row 3
    // between them is untouched.
    EXPECT_EQ(board, boardFromText({
                         "yyyyyyyyyy",
                         "yyyyyyyyyy",
                         "bb..b.bbbb",
                         "o...r.....",
                         "b....bb...",
                     }));
}

TEST(SpecialSearch, RowLineStartsAtTheCellThenSweepsBack) {
    CellList out;
    // From column 7 the line runs 7, 8, 9 and then 9 down to 0, so it has 13 entries and columns 7
    // to 9 appear twice.
    GetRowLine(3, 7, out);
    EXPECT_EQ(out, (CellList{{3, 7},
                             {3, 8},
                             {3, 9},
                             {3, 9},
                             {3, 8},
                             {3, 7},
                             {3, 6},
                             {3, 5},
                             {3, 4},
                             {3, 3},
                             {3, 2},
                             {3, 1},
                             {3, 0}}));
    // Emptied first so that the check shows the call with row 100 adds nothing.
    out.clear();
    GetRowLine(100, 0, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
