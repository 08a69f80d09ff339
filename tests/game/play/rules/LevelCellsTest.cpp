// Level file cells and the random special bubbles of the later levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "play/rules/LevelCells.h"

namespace {

// The number is read from the front of the text: one leading space and a sign are accepted,
// reading stops at the first character that is no digit ("12abc" gives 12, "3.9" gives 3), and
// text with no digits gives 0. Values too large for an int stop at its bounds instead of wrapping.
TEST(LevelCells, CellTextReadsLikeANumber) {
    struct Case {
        const char* text;
        int value;
    };
    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    const Case cases[] = {{"5", 5},
                          {"-3", -3},
                          {"+7", 7},
                          {"12abc", 12},
                          {"abc", 0},
                          {"", 0},
                          {" 4", 4},
                          {"-", 0},
                          {"3.9", 3},
                          {"99999999999", 2147483647},
                          {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) EXPECT_EQ(readCellValue(c.text), c.value) << c.text;
}

// A number that names no bubble leaves its cell empty without moving the cells after it, so the 6
// stays in column 5. The second argument of readLevelCells is the label its log lines carry.
TEST(LevelCells, OnlyKindsZeroToSevenPlaceBubbles) {
    const BoardCells board = readLevelCells({{"0", "7", "8", "-1", "x", "6"}, {"3"}}, "t");
    EXPECT_EQ(board.kindAt(0, 0), BUBBLE_YELLOW);
    EXPECT_EQ(board.kindAt(0, 1), BUBBLE_GOLD);
    EXPECT_EQ(board.kindAt(0, 2), BUBBLE_NONE);
    EXPECT_EQ(board.kindAt(0, 3), BUBBLE_NONE);
    EXPECT_EQ(board.kindAt(0, 4), BUBBLE_YELLOW);  // no digits reads 0
    EXPECT_EQ(board.kindAt(0, 5), BUBBLE_GREY);
    EXPECT_EQ(board.kindAt(0, 6), BUBBLE_NONE);  // short row
    EXPECT_EQ(board.kindAt(1, 0), BUBBLE_RED);
    // The five are the 0, 7, x and 6 of row 0 and the 3 of row 1.
    EXPECT_EQ(board.occupiedCount(), 5);
}

TEST(LevelCells, ExtraRowsAndCellsAreDroppedWithALogLine) {
    std::vector<std::string> lines;
    // The sink keeps a reference to the local vector, so it must be replaced before the test
    // returns, or a later log line would write to a destroyed object.
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    LevelRows rows(105, std::vector<std::string>(12, "2"));
    const BoardCells board = readLevelCells(rows, "level/level_(9).plist");
    engine::setLogSink(nullptr);
    EXPECT_EQ(board.occupiedCount(), 100 * 10);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(),
              "board: [level/level_(9).plist] 105 rows, only the first 100 are used");
    // One line for the surplus rows, then one for each of the 100 rows kept, as each has two cells
    // too many. The five dropped rows add no line of their own.
    EXPECT_EQ(lines.size(), 1u + 100u);
}

// Plays back a fixed list of draws and counts them. The returned source refers to both arguments,
// so they must outlive it, and the list must hold a value for each draw taken, since front() on an
// empty deque is undefined.
DrawSource scripted(std::deque<long>& draws, int& used) {
    return [&] {
        ++used;
        const long v = draws.front();
        draws.pop_front();
        return v;
    };
}

// A board with nothing on it would be won before the first shot, so its file counts as broken.
TEST(LevelCells, AFileMustPlaceAtLeastOneBubbleOnTheGrid) {
    struct Case {
        const char* what;
        LevelRows rows;
        bool places;
    };
    const std::vector<std::string> outOfRange = {"8", "-1", "99", "-2147483648"};
    // Fills the whole grid with cells that place nothing, so the row pushed next has index
    // kGridRows and lies just outside.
    LevelRows pastTheGrid(kGridRows, outOfRange);
    pastTheGrid.push_back({"3"});  // row past the last one
    const Case cases[] = {
        {"no rows", {}, false},
        {"empty rows", {{}, {}}, false},
        {"only kinds off the table", {outOfRange, outOfRange}, false},
        {"a bubble only in a row past the grid", pastTheGrid, false},
        {"a bubble only in a cell past the row",
         {{"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "2"}},
         false},
        {"one gold bubble", {outOfRange, {"8", "7"}}, true},
        {"text without digits is the first colour", {{"x"}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(placesAnyBubble(c.rows), c.places) << c.what;
}

// Each draw is taken mod 40: 5 makes a liquid and takes a second draw for its colour, 6 a crystal,
// 7 a stone except in row 0. The third argument counts levels from 0, so 5 is level 6.
TEST(LevelCells, ReplacementDrawsInOrder) {
    std::deque<long> draws = {5, 3, 6, 7, 7, 45, 0, 12};
    int used = 0;
    const DrawSource draw = scripted(draws, used);
    EXPECT_EQ(replaceAtRandom(BUBBLE_BLUE, 2, 5, draw), BUBBLE_LIQUID_RED);  // 5, then 12 + 3
    EXPECT_EQ(replaceAtRandom(BUBBLE_BLUE, 2, 5, draw), BUBBLE_CRYSTAL);
    EXPECT_EQ(replaceAtRandom(BUBBLE_BLUE, 0, 5, draw), BUBBLE_BLUE);  // no stone in row 0
    EXPECT_EQ(replaceAtRandom(BUBBLE_GOLD, 1, 5, draw), BUBBLE_STONE);
    EXPECT_EQ(replaceAtRandom(BUBBLE_BLUE, 1, 5, draw), BUBBLE_LIQUID_YELLOW);  // 45 mod 40
    // Five calls, seven draws: the two liquids took two each.
    EXPECT_EQ(used, 7);
    // Levels 1 to 5 keep the file but still draw once per cell.
    EXPECT_EQ(replaceAtRandom(BUBBLE_BLUE, 1, 4, draw), BUBBLE_BLUE);
    EXPECT_EQ(used, 8);
}

// Liquid, crystal and stone written in the file are the designer's: placed as written, and left
// by the random replacements without a draw, so the draws of the rest stay as they were.
TEST(LevelCells, SpecialKindsOfTheFileArePlacedAndKeptThroughTheReplacements) {
    BoardCells board = readLevelCells({{"1"},
                                       {"12", "13", "14", "15", "16", "17", "18", "19", "20", "2"},
                                       {"8", "9", "10", "11"}},
                                      "t");
    BoardCells want;
    want.set({0, 0}, BUBBLE_VIOLET);
    for (int c = 0; c < 9; ++c)
        want.set({1, c}, static_cast<BUBBLE_COLOR>(BUBBLE_LIQUID_YELLOW + c));
    want.set({1, 9}, BUBBLE_BLUE);
    EXPECT_EQ(board, want);

    // The 0 leaves the violet alone and the 7 turns the blue in row 1 to stone. Empty cells take
    // no draw either, or this list would run out.
    std::deque<long> draws = {0, 7};
    int used = 0;
    applyRandomReplacements(board, 5, scripted(draws, used));
    EXPECT_EQ(used, 2);  // the violet and the blue only
    want.set({1, 9}, BUBBLE_STONE);
    EXPECT_EQ(board, want);
}

TEST(LevelCells, LevelsOneToFiveEqualTheFile) {
    srand48(7);
    BoardCells board = readLevelCells(LevelRows(100, std::vector<std::string>(10, "1")), "t");
    // The replacements change the board in place, so the comparison needs a copy.
    const BoardCells file = board;
    applyRandomReplacements(board, 4, [] { return lrand48(); });
    EXPECT_EQ(board, file);
}

TEST(LevelCells, FromLevelSixEachReplacementIsAboutOneInForty) {
    int liquid = 0, crystal = 0, stone = 0, cells = 0, lowerCells = 0;
    for (long seed = 1; seed <= 40; ++seed) {
        // Fixed seeds give the same counts on each run, so the tolerances below cannot fail now
        // and then by chance.
        srand48(seed);
        BoardCells board = readLevelCells(LevelRows(100, std::vector<std::string>(10, "2")), "t");
        applyRandomReplacements(board, 5, [] { return lrand48(); });
        for (int r = 0; r < kGridRows; ++r) {
            for (int c = 0; c < kGridCols; ++c) {
                const BUBBLE_COLOR k = board.kindAt(r, c);
                ++cells;
                lowerCells += r != 0;
                liquid += isLiquid(k);
                crystal += k == BUBBLE_CRYSTAL;
                if (k == BUBBLE_STONE) {
                    ++stone;
                    EXPECT_NE(r, 0);
                }
            }
        }
    }
    // 40,000 cells: 1,000 of each expected, standard deviation about 31.
    EXPECT_NEAR(liquid, cells / 40, 150);
    EXPECT_NEAR(crystal, cells / 40, 150);
    // Row 0 is left out of the base: 39,600 cells lie below it, which makes about 990 stones.
    EXPECT_NEAR(stone, lowerCells / 40, 150);
}

}  // namespace
