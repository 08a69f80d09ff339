// The colours the cannon is loaded with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "game/play/BoardText.h"
#include "play/rules/ShotChoice.h"

namespace {

// Follows the choice of a shot's colour from the board to the draw: present colours become slots,
// slots become candidates, and a draw source picks among them. Draws are injected, so a test can
// script them or use a seeded generator.
TEST(ShotChoice, OnlyPlainColoursOnTheBoardAreCandidates) {
    const BoardCells board = boardFromText({"rontRwc..o"});
    const auto slots = presentColourSlots(board);
    // A slot holds its own colour value when that colour is present and -1 otherwise, so red sits
    // at 3 and orange at 5.
    EXPECT_EQ(slots, (std::array<int, 7>{-1, -1, -1, 3, -1, 5, -1}));
    EXPECT_EQ(shotCandidates(slots), (std::vector<BUBBLE_COLOR>{BUBBLE_RED, BUBBLE_ORANGE}));
    EXPECT_TRUE(boardHasColour(board, BUBBLE_ORANGE));
    EXPECT_FALSE(boardHasColour(board, BUBBLE_BLUE));
    EXPECT_FALSE(boardHasColour(board, BUBBLE_GOLD));
}

TEST(ShotChoice, FirstDrawIsThrownAway) {
    // Both values must be used: taking a single draw would leave the 4 behind and fail the empty
    // check.
    std::deque<long> draws = {1, 4};
    const DrawSource draw = [&] {
        const long v = draws.front();
        draws.pop_front();
        return v;
    };
    EXPECT_EQ(chooseShotKind({BUBBLE_RED, BUBBLE_ORANGE}, draw), BUBBLE_RED);
    EXPECT_TRUE(draws.empty());
}

TEST(ShotChoice, PresentColoursAreEquallyLikely) {
    srand48(11);
    const DrawSource draw = [] { return lrand48(); };
    int red = 0, orange = 0;
    for (int i = 0; i < 10000; ++i) {
        const BUBBLE_COLOR k = chooseShotKind({BUBBLE_RED, BUBBLE_ORANGE}, draw);
        ASSERT_TRUE(k == BUBBLE_RED || k == BUBBLE_ORANGE);
        (k == BUBBLE_RED ? red : orange)++;
    }
    // A fair pick has a standard deviation of 50 over 10000 draws, so 250 allows five.
    EXPECT_NEAR(red, 5000, 250);
}

TEST(ShotChoice, NoPlainColourLeftStillGivesAPlainShot) {
    srand48(3);
    const DrawSource draw = [] { return lrand48(); };
    bool seen[7] = {};
    for (int i = 0; i < 700; ++i) {
        const BUBBLE_COLOR k = chooseShotKind({}, draw);
        ASSERT_TRUE(isPlainColour(k));
        seen[k] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

}  // namespace
