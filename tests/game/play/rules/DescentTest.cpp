// Descent speed, the catch-up pull, the lift after a clear, and the end-of-level test.
#include <gtest/gtest.h>

#include "play/rules/Descent.h"

namespace {

// Fires a timer the way the scheduler does at 60 frames per second: at most once per frame,
// once the time since it last fired reaches its interval, with that whole time as dt.
float sinkFor(float seconds, int curLevel) {
    const float frame = 1.0f / 60.0f;
    float boardY = 0.0f;
    float sinceFired = 0.0f;
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        sinceFired += frame;
        if (sinceFired >= kDescentInterval) {
            boardY = descentStep(boardY, curLevel, sinceFired);
            sinceFired = 0.0f;
        }
    }
    return -boardY;
}

TEST(Descent, SpeedGrowsEveryTenLevels) {
    EXPECT_DOUBLE_EQ(descentSpeed(0), -15.0);
    EXPECT_DOUBLE_EQ(descentSpeed(8), -15.0);
    EXPECT_DOUBLE_EQ(descentSpeed(9), -15.5);
    EXPECT_DOUBLE_EQ(descentSpeed(19), -16.0);
    EXPECT_DOUBLE_EQ(descentSpeed(109), -20.5);
}

TEST(Descent, LevelOneSinks150InTenSeconds) {
    EXPECT_NEAR(sinkFor(10.0f, 0), 150.0f, 0.01f);
    EXPECT_NEAR(sinkFor(10.0f, 9), 155.0f, 0.01f);
}

TEST(Descent, CatchUpPullsDownInWholeStepsOf68) {
    EXPECT_EQ(catchUpDrop(900.0f), 272.0f);
    EXPECT_EQ(catchUpDrop(700.0f), 68.0f);
    EXPECT_EQ(catchUpDrop(800.0f), 136.0f);
    EXPECT_EQ(catchUpDrop(747.9f), 68.0f);
    EXPECT_EQ(catchUpDrop(748.0f), 136.0f);
    EXPECT_EQ(catchUpDrop(680.0f), 0.0f);
    EXPECT_EQ(catchUpDrop(-50.0f), 0.0f);
}

TEST(Descent, GapIsFromTheBubblesLowerEdgeToTheLinesUpperEdge) {
    const DangerLine line{365.71429f, 20.0f};
    EXPECT_FLOAT_EQ(bubbleGap(1000.0f, 100.0f, line), 1000.0f - 34.0f + 100.0f - 375.71429f);
}

TEST(Descent, LowestBubblePrefersTheEarliestOfEqualGaps) {
    const DangerLine line{365.71429f, 0.0f};
    const LowestBubble lowest = findLowestBubble({900.0f, 500.0f, 700.0f, 500.0f}, 0.0f, line);
    EXPECT_EQ(lowest.index, 1);
    EXPECT_FLOAT_EQ(lowest.gap, 500.0f - 34.0f - 365.71429f);
    EXPECT_EQ(findLowestBubble({}, 0.0f, line).index, -1);
}

TEST(Descent, LiftExceptAtHeightZero) {
    EXPECT_FALSE(clearLiftsBoard(0.0f));
    EXPECT_TRUE(clearLiftsBoard(384.0f));
    EXPECT_TRUE(clearLiftsBoard(-0.5f));
    EXPECT_EQ(kClearLift, 20.0f);
}

TEST(Descent, LossAtTheLinesCentreBeforeWin) {
    const DangerLine line{365.71429f, 20.0f};
    // Lower edge exactly on the line's centre loses; any bubble in the list counts.
    EXPECT_EQ(levelOutcome({1000.0f, 399.71429f}, 0.0f, line), LevelOutcome::Lost);
    EXPECT_EQ(levelOutcome({1000.0f, 400.0f}, 0.0f, line), LevelOutcome::Playing);
    EXPECT_EQ(levelOutcome({1000.0f}, -700.0f, line), LevelOutcome::Lost);
    EXPECT_EQ(levelOutcome({}, 0.0f, line), LevelOutcome::Won);
}

}  // namespace
