// The board's movements together: the slow descent goes on while a catch-up pulls the board
// down and while a lift raises it, each adding its own distance.
#include <gtest/gtest.h>

#include "game/play/GamePlayFixture.h"
#include "play/rules/GridGeometry.h"

namespace {

using playtest::GamePlayTest;
using playtest::row;

TEST_F(GamePlayTest, TheDescentGoesOnWhileACatchUpPullsTheBoardDown) {
    // Lowest bubble 900 above the line: the catch-up at 0.5 s pulls 272 over about 0.9 s, and
    // in the 1.5 s watched level 1 also sinks 15 units a second, 22.5 in all.
    play({row("rbrbrbrbrb")}, false);
    const float line = game->getDescent().line()->getPositionY() +
                       game->getDescent().line()->getContentSize().height * 0.5f;
    game->getBubbleLayer()->setPositionY(900 + line + 34 - getPosByRowAndCol(0, 0, 1280).y);
    const float start = game->getBubbleLayer()->getPositionY();
    step(90);
    EXPECT_NEAR(start - game->getBubbleLayer()->getPositionY(), 272 + 22.5, 0.3);
}

}  // namespace
