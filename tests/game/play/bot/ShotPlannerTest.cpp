// The bot's shot choice on small hand-made boards, checked against the real flight.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "game/play/BoardText.h"
#include "play/bot/BotPlaythrough.h"
#include "play/bot/ShotPlanner.h"
#include "play/rules/Aim.h"

namespace {

constexpr float kW = 720.0f;
constexpr float kH = 1280.0f;

ShotProbe flyFrom(engine::Vec2 release, const BoardCells& board, const BoardBubbleList& list,
                  float boardY) {
    const ShotMotion motion{engine::Vec2(kShootPoint.x, kShootPoint.y - boardY),
                            shotDirection(kShootPoint, release)};
    return probeShot(motion, list, board, flightFieldFor(kW, kH));
}

ShotPlan planOn(const BoardCells& board, BUBBLE_COLOR ready, BUBBLE_COLOR waiting,
                float boardY = 0.0f) {
    return planShot(board, bubbleListFor(board, kH), ready, waiting, boardY, kW, kH);
}

// Yellow and blue alternate, so no two of either touch; a red pair sits in the middle.
BoardCells redPairBoard() {
    return boardFromText({"ybybrrybyb"});
}

TEST(ShotPlanner, RedShotCompletesTheRedPairDirectly) {
    const BoardCells board = redPairBoard();
    const ShotPlan plan = planOn(board, BUBBLE_RED, BUBBLE_YELLOW);
    ASSERT_TRUE(plan.found);
    EXPECT_FALSE(plan.swapFirst);
    EXPECT_EQ(plan.kind, BUBBLE_RED);
    // Any of the three cells under the pair joins both reds.
    EXPECT_EQ(plan.landing.row, 1);
    EXPECT_GE(plan.landing.col, 3);
    EXPECT_LE(plan.landing.col, 5);
    EXPECT_EQ(plan.rebounds, 0);
    EXPECT_EQ(plan.outcome.cleared, 3);
    EXPECT_EQ(plan.outcome.points, 50);
    // The release really flies there.
    const ShotProbe shot = flyFrom(plan.release, board, bubbleListFor(board, kH), 0.0f);
    EXPECT_EQ(shot.target, plan.landing);
}

TEST(ShotPlanner, AsksToSwapWhenOnlyTheWaitingColourClears) {
    const ShotPlan plan = planOn(redPairBoard(), BUBBLE_BLUE, BUBBLE_RED);
    ASSERT_TRUE(plan.found);
    EXPECT_TRUE(plan.swapFirst);
    EXPECT_EQ(plan.kind, BUBBLE_RED);
    EXPECT_EQ(plan.landing.row, 1);
    EXPECT_EQ(plan.outcome.cleared, 3);

    PlanOptions noSwap;
    noSwap.allowSwap = false;
    const BoardCells board = redPairBoard();
    const ShotPlan kept =
        planShot(board, bubbleListFor(board, kH), BUBBLE_BLUE, BUBBLE_RED, 0.0f, kW, kH, noSwap);
    EXPECT_FALSE(kept.swapFirst);
    EXPECT_EQ(kept.kind, BUBBLE_BLUE);
    EXPECT_EQ(kept.outcome.cleared, 0);
}

TEST(ShotPlanner, FindsATargetOnlyABankShotReaches) {
    // Grey walls hang seven rows deep beside a narrow pocket at the left wall, with two reds
    // at its top: no straight line gets up the pocket.
    const BoardCells board = boardFromText({
        "rr.eeeeeee",
        "...eeeeeee",
        "..eeeeeeee",
        "...eeeeeee",
        "..eeeeeeee",
        "...eeeeeee",
        "..eeeeeeee",
    });
    const BoardBubbleList list = bubbleListFor(board, kH);
    for (engine::Vec2 release : aimReleasePoints(kW, kH, 0.5f)) {
        const ShotProbe shot = flyFrom(release, board, list, 0.0f);
        if (shot.rebounds > 0) continue;
        BoardCells scratch = board;
        EXPECT_EQ(settleShot(scratch, shot.target, BUBBLE_RED, false).cleared, 0)
            << "a straight shot to " << release.x << "," << release.y << " clears";
    }
    const ShotPlan plan = planOn(board, BUBBLE_RED, BUBBLE_RED);
    ASSERT_TRUE(plan.found);
    EXPECT_GE(plan.rebounds, 1);
    EXPECT_EQ(plan.outcome.cleared, 3);
    EXPECT_LE(plan.landing.row, 1);
    EXPECT_LE(plan.landing.col, 1);
    EXPECT_EQ(flyFrom(plan.release, board, list, 0.0f).target, plan.landing);
}

TEST(ShotPlanner, PrefersDroppingAHangingClusterOverAPlainClear) {
    // Both red pairs clear with a red shot; only the right one holds up six greys.
    const BoardCells board = boardFromText({
        "rr...rr...",
        "......ee..",
        "......ee..",
        "......ee..",
    });
    const ShotPlan plan = planOn(board, BUBBLE_RED, BUBBLE_RED);
    ASSERT_TRUE(plan.found);
    EXPECT_EQ(plan.outcome.cleared, 3);
    EXPECT_EQ(plan.outcome.fallen, 6);
    EXPECT_EQ(plan.outcome.points, 10 + 4 * 20 + 4 * 30);  // ordinals 1 to 9
    EXPECT_GE(plan.landing.col, 4);
}

TEST(ShotPlanner, GoldBesideTheLandingCountsForTheShot) {
    // Nothing clears anywhere; landing beside the gold pays its nut.
    const BoardCells board = boardFromText({"ybybnybyby"});
    const ShotPlan plan = planOn(board, BUBBLE_GREEN, BUBBLE_GREEN);
    ASSERT_TRUE(plan.found);
    EXPECT_EQ(plan.outcome.goldCollected, 1);
}

TEST(ShotPlanner, AimPointsCoverBothWallsAndStayInTheAimingArea) {
    const float windows[][2] = {{720.0f, 1280.0f}, {720.0f, 1080.0f}, {800.0f, 1280.0f}};
    for (const auto& w : windows) {
        const std::vector<engine::Vec2> points = aimReleasePoints(w[0], w[1], 0.5f);
        ASSERT_GT(points.size(), 200u);
        float previous = -180.0f;
        for (engine::Vec2 p : points) {
            EXPECT_TRUE(inAimingArea(p, w[0], w[1])) << p.x << "," << p.y;
            // Never on the top bar, where the pause button would take the touch.
            EXPECT_LE(p.y, w[1] * 0.75f) << p.x << "," << p.y;
            EXPECT_EQ(p.x, std::round(p.x));
            EXPECT_EQ(p.y, std::round(p.y));
            EXPECT_FALSE(std::signbit(p.x));
            const float angle = aimAngle(kShootPoint, p);
            EXPECT_GT(angle, previous);
            previous = angle;
        }
        // The fan reaches low along both walls, where the bank shots start.
        EXPECT_LT(aimAngle(kShootPoint, points.front()), -60.0f);
        EXPECT_GT(aimAngle(kShootPoint, points.back()), 60.0f);
    }
}

// A board of a few random rows, the same for a given seed.
BoardCells randomBoard(std::uint32_t seed) {
    std::mt19937 gen(seed);
    BoardCells board;
    const int rows = 4 + static_cast<int>(gen() % 8);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            if (r > 0 && gen() % 6 == 0) continue;
            board.set({r, c}, static_cast<BUBBLE_COLOR>(gen() % 5));
        }
    }
    return board;
}

TEST(ShotPlanner, PlansOnRandomBoardsReleaseInsideTheAreaAndLandWherePredicted) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const BoardCells board = randomBoard(seed);
        const BoardBubbleList list = bubbleListFor(board, kH);
        const float boardY = static_cast<float>(seed % 3) * 128.0f;
        const ShotPlan plan = planShot(board, list, BUBBLE_RED, BUBBLE_BLUE, boardY, kW, kH);
        ASSERT_TRUE(plan.found) << seed;
        EXPECT_TRUE(inAimingArea(plan.release, kW, kH)) << seed;
        EXPECT_EQ(flyFrom(plan.release, board, list, boardY).target, plan.landing) << seed;
    }
}

void expectSamePlan(const ShotPlan& a, const ShotPlan& b) {
    EXPECT_EQ(a.found, b.found);
    EXPECT_EQ(a.release.x, b.release.x);
    EXPECT_EQ(a.release.y, b.release.y);
    EXPECT_EQ(a.swapFirst, b.swapFirst);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.landing, b.landing);
    EXPECT_EQ(a.value, b.value);
}

TEST(ShotPlanner, SameInputGivesTheSamePlanAlsoFromAReusedPlanner) {
    ShotPlanner reused;
    for (std::uint32_t seed = 40; seed < 50; ++seed) {
        const BoardCells board = randomBoard(seed);
        const BoardCells other = randomBoard(seed + 100);
        const BoardBubbleList list = bubbleListFor(board, kH);
        const ShotPlan fresh = planShot(board, list, BUBBLE_GREEN, BUBBLE_YELLOW, 0.0f, kW, kH);
        reused.plan(other, bubbleListFor(other, kH), BUBBLE_RED, BUBBLE_BLUE, 100.0f, kW, kH);
        expectSamePlan(reused.plan(board, list, BUBBLE_GREEN, BUBBLE_YELLOW, 0.0f, kW, kH), fresh);
        expectSamePlan(planShot(board, list, BUBBLE_GREEN, BUBBLE_YELLOW, 0.0f, kW, kH), fresh);
    }
}

TEST(ShotPlanner, LineBombGivesNoPlan) {
    // The line bomb never lands and a special is not swapped, so nothing is planned.
    EXPECT_FALSE(planOn(redPairBoard(), BUBBLE_IRON, BUBBLE_RED).found);
}

}  // namespace
