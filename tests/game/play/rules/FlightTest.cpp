// The flight: walls, contact order, and whole shots flown to the cell they land in.
#include <gtest/gtest.h>

#include "game/play/BoardText.h"
#include "play/bot/ShotProbe.h"
#include "play/rules/Aim.h"
#include "support/TestSupport.h"

namespace {

constexpr float H = 1280.0f;
const FlightField kField = flightFieldFor(720.0f, H);

BoardBubbleList listOf(const BoardCells& board) {
    BoardBubbleList list;
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c)
            if (board.isOccupied({r, c}))
                list.push_back({getPosByRowAndCol(r, c, H), {r, c}, board.kindAt(r, c)});
    return list;
}

ShotMotion shotToward(engine::Vec2 release) {
    return ShotMotion{kShootPoint, shotDirection(kShootPoint, release)};
}

TEST(Flight, ReachIsJustUnderTwoRadii) {
    const engine::Vec2 a(0.0f, 0.0f);
    EXPECT_TRUE(isCollisionWithBubble(a, 34, engine::Vec2(67.96f, 0.0f), 34));
    EXPECT_FALSE(isCollisionWithBubble(a, 34, engine::Vec2(67.97f, 0.0f), 34));
}

TEST(Flight, LaterBubbleInReachIsTheHit) {
    const BoardBubbleList list = {{engine::Vec2(300.0f, 900.0f), {5, 3}, BUBBLE_RED},
                                  {engine::Vec2(360.0f, 900.0f), {5, 4}, BUBBLE_BLUE}};
    const Contact c = findContact(engine::Vec2(330.0f, 880.0f), list, H);
    EXPECT_EQ(c.kind, Contact::Bubble);
    EXPECT_EQ(c.index, 1);
}

TEST(Flight, TopLineComesBeforeBubbles) {
    const BoardBubbleList list = {{engine::Vec2(300.0f, 1246.0f), {0, 4}, BUBBLE_RED}};
    EXPECT_EQ(findContact(engine::Vec2(300.0f, 1246.5f), list, H).kind, Contact::TopLine);
    EXPECT_EQ(findContact(engine::Vec2(300.0f, 1246.0f), list, H).kind, Contact::Bubble);
}

TEST(Flight, WallClampsAShotPastItAndTurnsIt) {
    ShotMotion shot{engine::Vec2(60.0f, 500.0f), engine::Vec2(-0.6f, 0.8f)};
    const StepResult step = flightStep(shot, {}, kField);
    EXPECT_TRUE(step.rebounded);
    EXPECT_FLOAT_EQ(shot.pos.x, 32.0f);
    EXPECT_FLOAT_EQ(shot.pos.y, 540.0f);
    EXPECT_FLOAT_EQ(shot.dir.x, 0.6f);
    EXPECT_FLOAT_EQ(shot.dir.y, 0.8f);
}

TEST(Flight, ShotBetweenClampAndTriggerOnlyTurns) {
    ShotMotion shot{engine::Vec2(675.0f, 500.0f), engine::Vec2(0.2f, 0.9797959f)};
    flightStep(shot, {}, kField);
    EXPECT_FLOAT_EQ(shot.pos.x, 685.0f);
    EXPECT_FLOAT_EQ(shot.dir.x, -0.2f);
}

TEST(Flight, WallRuleRunsBeforeTheContactTest) {
    // The move alone would put the shot out of reach at x = 0; clamped to 32 it touches.
    const BoardBubbleList list = {{engine::Vec2(34.0f, 1000.0f), {4, 0}, BUBBLE_RED}};
    ShotMotion shot{engine::Vec2(50.0f, 1000.0f), engine::Vec2(-1.0f, 0.0f)};
    const StepResult step = flightStep(shot, list, kField);
    EXPECT_EQ(step.contact.kind, Contact::Bubble);
    EXPECT_EQ(shot.dir.x, 0.0f);
}

// Row 0 full; the numbers below were worked out by hand (and checked with an independent
// single-precision model) from the start (360, 213.33333).
struct ProbeCase {
    const char* name;
    engine::Vec2 release;
    int rebounds;
    int frames;
    int hitIndex;
    RowCol target;
};

class ProbeOnFullTopRow : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeOnFullTopRow, LandsInTheComputedCell) {
    const ProbeCase& c = GetParam();
    const BoardCells board = boardFromText({"rrrrrrrrrr"});
    const ShotProbe probe = probeShot(shotToward(c.release), listOf(board), board, kField);
    ASSERT_TRUE(probe.landed);
    EXPECT_EQ(probe.rebounds, c.rebounds);
    EXPECT_EQ(probe.frames, c.frames);
    EXPECT_EQ(probe.hitIndex, c.hitIndex);
    EXPECT_EQ(probe.target, c.target);
    EXPECT_FALSE(probe.replaces);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ProbeOnFullTopRow,
    testing::Values(
        // Straight up: reaches y = 1213.33 in frame 20, in reach of (0,4) and (0,5); the later
        // one wins; the nearest cell of (360, 1213.33) is (1, 4).
        ProbeCase{"straight_up", engine::Vec2(360.0f, 600.0f), 0, 20, 5, {1, 4}},
        // 45 degrees left: the left wall in frame 10, then up to (668.4, 1203.3).
        ProbeCase{"off_the_left_wall", engine::Vec2(0.0f, 573.33333f), 1, 28, 9, {1, 9}},
        // Shallow left: both walls, ending at (408, 1203.3).
        ProbeCase{"off_both_walls", engine::Vec2(40.0f, 453.33333f), 2, 33, 6, {1, 5}}),
    testsupport::CaseName());

// At 45 degrees the right wall comes in frame 10 and the left one in frame 29.
TEST(Flight, FortyFiveDegreeShotKeepsItsVerticalSpeedAcrossRebounds) {
    ShotMotion shot = shotToward(engine::Vec2(600.0f, 453.33333f));
    const float dy = shot.dir.y;
    int rebounds = 0;
    for (int i = 0; i < 29; ++i) {
        const StepResult step = flightStep(shot, {}, kField);
        if (step.rebounded) {
            ++rebounds;
            EXPECT_TRUE(shot.pos.x <= 39.0f || shot.pos.x >= 681.0f);
        }
        EXPECT_EQ(shot.dir.y, dy);
    }
    EXPECT_EQ(rebounds, 2);
}

TEST(Flight, LineBombCollectsEveryBubbleInReachAndEndsAtTheWall) {
    const BoardBubbleList list = {{engine::Vec2(300.0f, 900.0f), {5, 3}, BUBBLE_RED},
                                  {engine::Vec2(360.0f, 900.0f), {5, 4}, BUBBLE_BLUE},
                                  {engine::Vec2(600.0f, 900.0f), {5, 8}, BUBBLE_BLUE}};
    ShotMotion shot{engine::Vec2(330.0f, 830.0f), engine::Vec2(0.0f, 1.0f)};
    const LineBombStep step = lineBombStep(shot, list, kField, 0.0f);
    EXPECT_FALSE(step.ended);
    EXPECT_EQ(step.touched, (CellList{{5, 4}, {5, 3}}));
    EXPECT_EQ(step.hitIndex, 0);

    ShotMotion atWall{engine::Vec2(80.0f, 600.0f), engine::Vec2(-1.0f, 0.0f)};
    EXPECT_TRUE(lineBombStep(atWall, list, kField, 0.0f).ended);
}

TEST(Flight, LineBombEndsNearTheTopOnScreen) {
    // Board lowered by 300: y 878 in the board is 1178 on screen, 102 from the top.
    EXPECT_FALSE(isCollisionWithTopBorder(878.0f, 300.0f, H));
    EXPECT_TRUE(isCollisionWithTopBorder(878.5f, 300.0f, H));
    EXPECT_TRUE(isCollisionWithTopBorder(1246.0f, -1000.0f, H));
}

}  // namespace
