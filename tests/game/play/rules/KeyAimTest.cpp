// Aiming with held keys: how far the guide may turn, where its touch goes, and how fast it turns.
#include <gtest/gtest.h>

#include <cmath>

#include "play/rules/Aim.h"
#include "play/rules/KeyAim.h"

namespace {

TEST(KeyAim, TheLimitIsTheSteepestAimATouchInTheAreaGives) {
    const float limit = keyAimLimit(kShootPoint, 720.0f);
    // From (360, 213.33) to the line's ends at (0 or 720, 365.71): atan(360 / 152.38).
    EXPECT_NEAR(limit, 67.06f, 0.01f);
    EXPECT_TRUE(inAimingArea(keyAimPoint(kShootPoint, limit, 720.0f), 720.0f, 1280.0f));
    EXPECT_TRUE(inAimingArea(keyAimPoint(kShootPoint, -limit, 720.0f), 720.0f, 1280.0f));
}

// Each point aims back at its angle, and is a point a touch aims from.
TEST(KeyAim, ThePointOfAnAngleAimsAtThatAngle) {
    for (float angle : {-67.0f, -45.0f, -10.0f, -0.5f, 0.0f, 0.5f, 27.0f, 60.0f, 67.0f}) {
        const engine::Vec2 point = keyAimPoint(kShootPoint, angle, 720.0f);
        EXPECT_TRUE(inAimingArea(point, 720.0f, 1280.0f)) << angle;
        EXPECT_NEAR(aimAngle(kShootPoint, point), angle, 1e-3) << angle;
    }
    // Past the limit the point stays at the window's edge.
    EXPECT_EQ(keyAimPoint(kShootPoint, 80.0f, 720.0f).x, 720.0f);
    EXPECT_EQ(keyAimPoint(kShootPoint, -80.0f, 720.0f).x, 0.0f);
}

TEST(KeyAim, HeldKeysTurnAtAFixedSpeedAndFinerWithShift) {
    const float step = 1.0f / 60;
    const struct {
        float angle;
        int direction;
        bool fine;
        float after;
    } cases[] = {
        {0.0f, 1, false, 1.5f},     {0.0f, -1, false, -1.5f}, {10.0f, 1, true, 10.25f},
        {10.0f, 0, false, 10.0f},   {66.0f, 1, false, 67.0f}, {-66.5f, -1, false, -67.0f},
        {-67.0f, -1, true, -67.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(turnedKeyAim(c.angle, c.direction, c.fine, step, 67.0f), c.after)
            << c.angle << " " << c.direction;
    }
}

}  // namespace
