// Groups with the rainbow wildcard, the clearing threshold, and what falls.
#include <gtest/gtest.h>

#include "game/play/BoardText.h"
#include "play/rules/BoardSearch.h"

namespace {

TEST(BoardSearch, GroupOfTwoClearsNothingGroupOfThreeClears) {
    const BoardCells two = boardFromText({"rr........"});
    EXPECT_EQ(findSameGroup(two, {0, 0}).size(), 2u);
    EXPECT_TRUE(findClearCells(two, {0, 0}).empty());

    const BoardCells three = boardFromText({"rrrb......"});
    EXPECT_EQ(findClearCells(three, {0, 2}), (CellList{{0, 2}, {0, 1}, {0, 0}}));
}

TEST(BoardSearch, GroupIsBreadthFirstInNeighbourOrder) {
    // Shot at (1,1) (odd row): left (1,0), right (1,2), upper left (0,1), lower left (2,1),
    // upper right (0,2), lower right (2,2); then (1,0)'s new neighbours.
    const BoardCells board = boardFromText({
        ".rr.......",
        "rrr.......",
        ".rr.......",
    });
    EXPECT_EQ(findSameGroup(board, {1, 1}),
              (CellList{{1, 1}, {1, 0}, {1, 2}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}));
}

TEST(BoardSearch, RainbowJoinsTheShotsKindOnly) {
    // A red shot, a rainbow, one more red: all three clear.
    EXPECT_EQ(findClearCells(boardFromText({"rwr......."}), {0, 0}).size(), 3u);
    // Between a red pair and a blue pair the rainbow joins only the shot's red.
    const BoardCells board = boardFromText({"rrwbb....."});
    EXPECT_EQ(findClearCells(board, {0, 0}), (CellList{{0, 0}, {0, 1}, {0, 2}}));
    // Stone, gold and liquid never match.
    EXPECT_TRUE(findClearCells(boardFromText({"rtnR......"}), {0, 0}).empty());
}

TEST(BoardSearch, BombAreasListEmptyCellsAndAlwaysReachThree) {
    const BoardCells board = boardFromText({"s........."});
    const CellList cells = findClearCells(board, {0, 0});
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells.front(), (RowCol{0, 0}));
    EXPECT_EQ(countOccupied(board, cells), 1);
}

TEST(BoardSearch, EverythingFallsWhenRowZeroIsEmpty) {
    const BoardCells board = boardFromText({
        "..........",
        ".rr.......",
        "b.........",
    });
    EXPECT_EQ(findHangingCells(board), (CellList{{1, 1}, {1, 2}, {2, 0}}));
}

TEST(BoardSearch, OnlyCutOffBubblesFallInRowOrder) {
    const BoardCells board = boardFromText({
        "r........y",
        "r.......g.",
        ".....b..g.",
        "....bb....",
    });
    // (1,0) hangs from (0,0); (1,8),(2,8) hang from (0,9); the blue cluster is cut off.
    EXPECT_EQ(findHangingCells(board), (CellList{{2, 5}, {3, 4}, {3, 5}}));
}

}  // namespace
