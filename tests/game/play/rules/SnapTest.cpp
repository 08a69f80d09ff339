// Where a stopped shot rests: the nearest free cell, or the four cases around the hit bubble.
#include <gtest/gtest.h>

#include "game/play/BoardText.h"
#include "play/rules/Snap.h"

namespace {

// Drives the snap with shots placed a few units away from a known cell and checks the target,
// whether it replaces a bubble, and often the log lines. A free nearest cell is taken at once;
// otherwise the side on which the shot lies from the hit bubble picks a neighbour, sliding
// sideways if that is taken. A null hit stands for a shot stopped by the top line. Positions and
// snaps must use this same height, or the offsets would point at other cells.
constexpr float H = 1280.0f;

BoardBubble bubbleAt(const BoardCells& board, RowCol cell) {
    return BoardBubble{getPosByRowAndCol(cell.row, cell.col, H), cell, board.kindAt(cell)};
}

// Positive dy is up the screen, towards lower row numbers, so a shot below its cell has a negative
// dy.
engine::Vec2 offset(RowCol cell, float dx, float dy) {
    const engine::Vec2 p = getPosByRowAndCol(cell.row, cell.col, H);
    return engine::Vec2(p.x + dx, p.y + dy);
}

// Rows 0..4, with (4, 3) red on an even row.
BoardCells boardAroundFourThree() {
    // Rows 0 to 3 are full, so upward cases are blocked, while (4, 2), (4, 4) and row 5 are free.
    return boardFromText({"yyyyyyyyyy", "yyyyyyyyyy", "yyyyyyyyyy", "yyyyyyyyyy", "...r.b...."});
}

TEST(Snap, FreeNearestCellWinsWithoutSearch) {
    const BoardCells board = boardAroundFourThree();
    const BoardBubble hit = bubbleAt(board, {4, 3});
    const SnapResult snap = snapTarget(offset({5, 3}, 3.0f, 2.0f), &hit, board, H);
    EXPECT_EQ(snap.target, (RowCol{5, 3}));
    EXPECT_FALSE(snap.replaces);
    EXPECT_TRUE(snap.logLines.empty());
}

// The cell nearest the shot is the hit bubble's own, which is taken, so the side decides. Below an
// even row the two neighbours are columns c - 1 and c, which makes the lower right of (4, 3) the
// cell (5, 3).
TEST(Snap, HitFromBelowRightOnEvenRowGoesDown) {
    const BoardCells board = boardAroundFourThree();
    const BoardBubble hit = bubbleAt(board, {4, 3});
    const SnapResult snap = snapTarget(offset({4, 3}, 10.0f, -10.0f), &hit, board, H);
    EXPECT_EQ(snap.target, (RowCol{5, 3}));
    EXPECT_FALSE(snap.replaces);
    EXPECT_EQ(snap.logLines, (std::vector<std::string>{"pengz == 3", "--T--shuang---youxia--5,3"}));
}

TEST(Snap, TakenCellBelowSlidesRightAndReplaces) {
    BoardCells board = boardAroundFourThree();
    board.set({5, 3}, BUBBLE_GREEN);
    board.set({4, 4}, BUBBLE_BLUE);
    const BoardBubble hit = bubbleAt(board, {4, 3});
    const SnapResult snap = snapTarget(offset({4, 3}, 10.0f, -10.0f), &hit, board, H);
    // The slide stops at (4, 4) although blue is there, so the shot takes that bubble's place.
    EXPECT_EQ(snap.target, (RowCol{4, 4}));
    EXPECT_TRUE(snap.replaces);
    // The sideways slide writes no line.
    EXPECT_TRUE(snap.logLines.empty());
}

// Odd rows sit half a cell to the right, so the upper left of (3, 3) keeps column 3 and is the gap
// at (2, 3).
TEST(Snap, OddRowUpperLeftGoesStraightUp) {
    BoardCells board = boardFromText({"yyyyyyyyyy", "yyyyyyyyyy", "yyy.yyyyyy", "yyyryyyyyy"});
    const BoardBubble hit = bubbleAt(board, {3, 3});
    const SnapResult snap = snapTarget(offset({3, 3}, -5.0f, 5.0f), &hit, board, H);
    EXPECT_EQ(snap.target, (RowCol{2, 3}));
    EXPECT_EQ(snap.logLines.back(), "--T--dan---leftSHANG--2,3");
}

TEST(Snap, LevelWithTheHitRunsUpperThenLowerCase) {
    // Even hit (4, 3), shot level on its left: upper left (3, 2) taken, slide to (4, 2); then
    // lower left from there: (5, 1) is free.
    const BoardCells board = boardAroundFourThree();
    const BoardBubble hit = bubbleAt(board, {4, 3});
    const SnapResult snap = snapTarget(offset({4, 3}, -10.0f, 0.0f), &hit, board, H);
    // Going lower left from (4, 3) would give (5, 2); (5, 1) shows that the second case starts
    // from the cell the first one slid to.
    EXPECT_EQ(snap.target, (RowCol{5, 1}));
    EXPECT_EQ(snap.logLines.back(), "--T--shuang---leftxia--5,1");
}

TEST(Snap, StraightBelowTheHitReplacesIt) {
    const BoardCells board = boardAroundFourThree();
    const BoardBubble hit = bubbleAt(board, {4, 3});
    // Nearest cell (4, 3) taken and no case applies when x matches.
    const SnapResult snap = snapTarget(offset({4, 3}, 0.0f, -10.0f), &hit, board, H);
    EXPECT_EQ(snap.target, (RowCol{4, 3}));
    EXPECT_TRUE(snap.replaces);
}

TEST(Snap, TopLineWithTakenCellRestsInTheNearestFreeHangingCell) {
    const BoardCells board = boardFromText({"rrrrr....."});
    const engine::Vec2 shot = offset({0, 2}, 5.0f, 16.0f);
    const SnapResult snap = snapTarget(shot, nullptr, board, H);
    // (1, 2) sits under (0, 2) and (0, 3); it is closer than any free cell of row 0.
    EXPECT_EQ(snap.target, (RowCol{1, 2}));
    EXPECT_FALSE(snap.replaces);
    EXPECT_EQ(snap.logLines, (std::vector<std::string>{"--T--top line: 0,2 taken, rests at 1,2"}));
}

TEST(Snap, TopLineWithFreeCellRestsThere) {
    const BoardCells board = boardFromText({"rr........"});
    const SnapResult snap = snapTarget(offset({0, 4}, 0.0f, 20.0f), nullptr, board, H);
    EXPECT_EQ(snap.target, (RowCol{0, 4}));
}

TEST(Snap, TopLineOnAFullBoardStillLandsOnTheGrid) {
    BoardCells board;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c) board.set({r, c}, BUBBLE_RED);
    // With no free cell to move to, the nearest cell is kept and its bubble replaced, even 30
    // units right of the last column's centre.
    const SnapResult snap = snapTarget(offset({0, 9}, 30.0f, 20.0f), nullptr, board, H);
    EXPECT_EQ(snap.target, (RowCol{0, 9}));
    EXPECT_TRUE(snap.replaces);
}

}  // namespace
