// Bone poses over a movement's time, and their composition into armature space.
#include "engine/ArmatureFixture.h"
#include "engine/media/ArmaturePose.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kBody = 0, kHead = 1, kTail = 2, kEar = 3;

class ArmaturePose : public ::testing::Test {
  protected:
    void SetUp() override {
        fox = armaturefixture::fox();
        ASSERT_TRUE(fox);
    }
    std::vector<engine::BonePose> at(int movement, float t) const {
        return engine::evaluateMovement(*fox, fox->movements[movement], t);
    }
    std::shared_ptr<const engine::ArmatureDef> fox;
};

float sineInOut(float f) {
    return (1 - std::cos(3.14159265f * f)) / 2;
}

TEST_F(ArmaturePose, ReachesKeyFrameValuesAtKeyFrameTimes) {
    EXPECT_FLOAT_EQ(at(1, 0)[kHead].rotation, 0);
    EXPECT_FLOAT_EQ(at(1, 1.0f)[kHead].rotation, 30);
    EXPECT_FLOAT_EQ(at(1, 1.0f)[kHead].x, 8);
    EXPECT_FLOAT_EQ(at(1, 1.5f)[kHead].rotation, -30);
    EXPECT_FLOAT_EQ(at(1, 1.5f)[kHead].opacity, 0);
    EXPECT_FLOAT_EQ(at(1, 2.0f)[kTail].scaleX, 2);
    EXPECT_FLOAT_EQ(at(0, 0.5f)[kBody].y, 50);
}

TEST_F(ArmaturePose, EasesBetweenKeyFrames) {
    // Head rotation 0 -> 30 over [0, 1], sineInOut.
    EXPECT_NEAR(at(1, 0.25f)[kHead].rotation, 30 * sineInOut(0.25f), 1e-4);
    EXPECT_NEAR(at(1, 0.5f)[kHead].rotation, 15, 1e-4);
    // 30 -> -30 over [1, 1.5]: a quarter of the way in.
    EXPECT_NEAR(at(1, 1.125f)[kHead].rotation, 30 - 60 * sineInOut(0.25f), 1e-4);
    // The linear loop: body y 40 -> 50 over [0, 0.5].
    EXPECT_NEAR(at(0, 0.1f)[kBody].y, 42, 1e-4);
}

TEST_F(ArmaturePose, OmittedFieldsHoldThePreviousKeyOrTheSetUp) {
    // The head's first key leaves x and opacity out: its set-up values (0, 255) hold, and the
    // key at 1.5 leaves x out, so the 8 from the key at 1.0 holds after it.
    EXPECT_FLOAT_EQ(at(1, 0.5f)[kHead].x, 4 * 2 * sineInOut(0.5f));
    EXPECT_FLOAT_EQ(at(1, 1.25f)[kHead].x, 8);
    EXPECT_FLOAT_EQ(at(1, 1.9f)[kHead].x, 8);
    EXPECT_FLOAT_EQ(at(1, 0.5f)[kHead].opacity, 255);
    EXPECT_NEAR(at(1, 1.25f)[kHead].opacity, 255 * (1 - sineInOut(0.5f)), 1e-3);
    EXPECT_FLOAT_EQ(at(1, 0.5f)[kHead].y, 30);  // no key sets y at all
    // Bones without a track keep their set-up pose.
    engine::BonePose ear = at(1, 0.7f)[kEar];
    EXPECT_FLOAT_EQ(ear.x, 5);
    EXPECT_FLOAT_EQ(ear.y, 12);
    EXPECT_EQ(ear.frame, "ear.png");
    EXPECT_FLOAT_EQ(at(1, 0.7f)[kTail].rotation, 10);
    EXPECT_FLOAT_EQ(at(1, 0.7f)[kTail].opacity, 200);
}

TEST_F(ArmaturePose, FramesSwitchAtTheirKeyFrame) {
    EXPECT_EQ(at(1, 0)[kHead].frame, "head.png");
    EXPECT_EQ(at(1, 0.999f)[kHead].frame, "head.png");
    EXPECT_EQ(at(1, 1.0f)[kHead].frame, "head_blink.png");
    EXPECT_EQ(at(1, 1.7f)[kHead].frame, "head_blink.png");  // the last key leaves it out
}

TEST_F(ArmaturePose, LoopingWrapsAndNonLoopingHolds) {
    EXPECT_NEAR(at(0, 1.1f)[kBody].y, at(0, 0.1f)[kBody].y, 1e-3);
    EXPECT_NEAR(at(0, 7.25f)[kBody].y, 45, 1e-3);
    EXPECT_FLOAT_EQ(at(0, 1.0f)[kBody].y, 40);
    // Past its end the wave stays on its last key frames.
    auto late = at(1, 50);
    EXPECT_FLOAT_EQ(late[kHead].rotation, -30);
    EXPECT_FLOAT_EQ(late[kTail].scaleX, 2);
    EXPECT_FLOAT_EQ(at(1, -1)[kHead].rotation, 0);
}

void expectMaps(const engine::BoneTransform& m, float x, float y, float wx, float wy) {
    EXPECT_NEAR(m.a * x + m.c * y + m.tx, wx, 1e-4) << "x of (" << x << ", " << y << ")";
    EXPECT_NEAR(m.b * x + m.d * y + m.ty, wy, 1e-4) << "y of (" << x << ", " << y << ")";
}

TEST(ArmatureTransform, RotationIsClockwiseWithYUp) {
    engine::BonePose turned;
    turned.rotation = 90;
    expectMaps(engine::localTransform(turned), 1, 0, 0, -1);
    expectMaps(engine::localTransform(turned), 0, 1, 1, 0);
}

TEST_F(ArmaturePose, ComposesChildrenUnderARotatedScaledParent) {
    auto poses = engine::setUpPose(*fox);
    poses[kBody] = {10, 20, 90, 2, 3, 255, "body.png"};
    poses[kHead] = {1, 0, 0, 1, 1, 255, "head.png"};
    poses[kEar] = {0, 1, 90, 1, 1, 255, "ear.png"};
    auto world = engine::composeWorld(*fox, poses);
    ASSERT_EQ(world.size(), 4u);
    // Listed in drawing order: tail (z -1), body, head, ear.
    EXPECT_EQ(world[0].bone, kTail);
    EXPECT_EQ(world[1].bone, kBody);
    EXPECT_EQ(world[2].bone, kHead);
    EXPECT_EQ(world[3].bone, kEar);
    // Body: scale (2, 3), then 90° clockwise, then moved to (10, 20).
    expectMaps(world[1].transform, 0, 0, 10, 20);
    expectMaps(world[1].transform, 1, 0, 10, 18);
    expectMaps(world[1].transform, 0, 1, 13, 20);
    // Head sits at (1, 0) in body space.
    expectMaps(world[2].transform, 0, 0, 10, 18);
    expectMaps(world[2].transform, 1, 0, 10, 16);
    // Ear at (0, 1) in head space, turned 90° more: its (1, 0) turns to (0, -1), which from
    // (0, 1) lands on the head's origin.
    expectMaps(world[3].transform, 0, 0, 13, 18);
    expectMaps(world[3].transform, 1, 0, 10, 18);
}

}  // namespace
