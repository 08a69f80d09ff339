// The aiming angle, the aiming area and the shot direction.
#include <gtest/gtest.h>

#include <cmath>

#include "play/rules/Aim.h"

namespace {

// Expected angles and directions follow from the offset alone, so these checks hold wherever
// kShootPoint lies.
engine::Vec2 fromShootPoint(float dx, float dy) {
    return engine::Vec2(kShootPoint.x + dx, kShootPoint.y + dy);
}

TEST(Aim, AnglesFromTheCannon) {
    EXPECT_NEAR(aimAngle(kShootPoint, fromShootPoint(0.0f, 500.0f)), 0.0f, 1e-4);
    // Angles are measured from straight up and grow to the right: equal offsets of 200 give 45
    // degrees, mirrored to -45 on the left.
    EXPECT_NEAR(aimAngle(kShootPoint, fromShootPoint(200.0f, 200.0f)), 45.0f, 1e-3);
    EXPECT_NEAR(aimAngle(kShootPoint, fromShootPoint(-200.0f, 200.0f)), -45.0f, 1e-3);
    // atan(300 / 1) is 89.809 degrees, so the tolerance must cover the rounding of 89.8.
    EXPECT_NEAR(aimAngle(kShootPoint, fromShootPoint(300.0f, 1.0f)), 89.8f, 0.01);
}

TEST(Aim, AreaRunsFromTheDangerLineUpByTwoThirdsOfTheHeight) {
    EXPECT_TRUE(inAimingArea(engine::Vec2(0.0f, kDangerLineY), 720.0f, 1280.0f));
    EXPECT_FALSE(inAimingArea(engine::Vec2(100.0f, kDangerLineY - 0.1f), 720.0f, 1280.0f));
    // The top lies at 365.71 + 1280 * 2 / 3 = 1219.05, between the two heights tried here. The
    // right edge x = 720 still counts as inside.
    EXPECT_TRUE(inAimingArea(engine::Vec2(720.0f, 1219.0f), 720.0f, 1280.0f));
    EXPECT_FALSE(inAimingArea(engine::Vec2(360.0f, 1219.2f), 720.0f, 1280.0f));
    EXPECT_FALSE(inAimingArea(engine::Vec2(-1.0f, 800.0f), 720.0f, 1280.0f));
    EXPECT_FALSE(inAimingArea(engine::Vec2(721.0f, 800.0f), 720.0f, 1280.0f));
    // A wider screen has a lower window and so a lower top.
    EXPECT_FALSE(inAimingArea(engine::Vec2(360.0f, 1100.0f), 720.0f, 959.99994f));
}

TEST(Aim, DirectionIsAUnitVectorTowardTheRelease) {
    // The offset (-300, 400) has length 500, which gives (-0.6, 0.8).
    const engine::Vec2 d = shotDirection(kShootPoint, fromShootPoint(-300.0f, 400.0f));
    EXPECT_FLOAT_EQ(d.x, -0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    // A release on the cannon itself has length zero and cannot be normalised; the shot then goes
    // straight up.
    const engine::Vec2 up = shotDirection(kShootPoint, kShootPoint);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_EQ(up.y, 1.0f);
}

}  // namespace
