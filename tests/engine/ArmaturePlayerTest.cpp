// Movement playback: time advances by update(), loops wrap, one-shot movements complete.
#include "engine/ArmatureFixture.h"
#include "engine/core/Log.h"
#include "engine/media/ArmaturePlayer.h"

#include <gtest/gtest.h>

namespace {

// Drives an ArmaturePlayer directly, with no scene or director, by handing it time through
// update() and reading its clock and pose. A player starts with no movement, play() selects one
// and sets the clock to zero, and stop() freezes it. Many small steps are compared with a
// tolerance because their float sums drift, while single steps and held ends are compared as exact
// floats.
constexpr int kBody = 0, kHead = 1;
constexpr float kFrame = 1.0f / 60;

void stepFrames(engine::ArmaturePlayer& player, int frames) {
    for (int i = 0; i < frames; ++i) player.update(kFrame);
}

TEST(ArmaturePlayer, ShowsTheSetUpPoseBeforePlaying) {
    engine::ArmaturePlayer player(armaturefixture::fox());
    EXPECT_EQ(player.currentMovement(), -1);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(player.isComplete());
    // With no movement selected the time passed in has no effect on the pose.
    player.update(1);
    EXPECT_FLOAT_EQ(player.pose()[kBody].y, 40);
    EXPECT_EQ(player.pose()[kHead].frame, "head.png");
}

TEST(ArmaturePlayer, PlayingMovementOneReachesItsKeyFramesFrameByFrame) {
    engine::ArmaturePlayer player(armaturefixture::fox());
    ASSERT_TRUE(player.play(1));
    stepFrames(player, 60);
    EXPECT_NEAR(player.time(), 1.0f, 1e-4);
    EXPECT_NEAR(player.pose()[kHead].rotation, 30, 1e-2);
    stepFrames(player, 30);
    EXPECT_NEAR(player.pose()[kHead].rotation, -30, 1e-2);
    EXPECT_FALSE(player.isComplete());
    // 121 frames in all, one more than 2 s needs, so rounding in the summed steps cannot leave the
    // clock just short of the end.
    stepFrames(player, 31);
    EXPECT_TRUE(player.isComplete());
    EXPECT_FLOAT_EQ(player.time(), 2.0f);
    stepFrames(player, 100);
    EXPECT_FLOAT_EQ(player.time(), 2.0f);  // a one-shot movement holds its end
    EXPECT_FLOAT_EQ(player.pose()[kHead].rotation, -30);
}

TEST(ArmaturePlayer, LoopingMovementWrapsAndNeverCompletes) {
    engine::ArmaturePlayer player(armaturefixture::fox());
    ASSERT_TRUE(player.play(0));
    // 615 frames are 10.25 s, which wraps to 0.25 s, where the body is half way from 40 to 50.
    stepFrames(player, 60 * 10 + 15);  // ten passes and a quarter
    EXPECT_NEAR(player.time(), 0.25f, 1e-3);
    EXPECT_NEAR(player.pose()[kBody].y, 45, 1e-2);
    EXPECT_FALSE(player.isComplete());
}

TEST(ArmaturePlayer, StopFreezesAndPlayRestarts) {
    engine::ArmaturePlayer player(armaturefixture::fox());
    player.play(0);
    player.update(0.25f);
    player.stop();
    // Had this step counted, the clock would read 0.35 s and the body would stand at 47.
    player.update(0.1f);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.time(), 0.25f);
    EXPECT_FLOAT_EQ(player.pose()[kBody].y, 45);
    player.play(1);
    EXPECT_EQ(player.currentMovement(), 1);
    EXPECT_FLOAT_EQ(player.time(), 0);
    // A negative step cannot take the clock below zero.
    player.update(-3);
    EXPECT_FLOAT_EQ(player.time(), 0);
}

TEST(ArmaturePlayer, RefusesAMovementTheArmatureLacks) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::ArmaturePlayer player(armaturefixture::fox());
    player.play(0);
    player.update(0.25f);
    // Valid indices are 0 and 1, so this tries one past the end and the next one before the start.
    // Each refusal logs one line and leaves the movement and its clock alone.
    EXPECT_FALSE(player.play(2));
    EXPECT_FALSE(player.play(-1));
    // The sink captures a local vector by reference, so it is removed before that vector goes
    // away.
    engine::setLogSink(nullptr);
    EXPECT_EQ(player.currentMovement(), 0);
    EXPECT_FLOAT_EQ(player.time(), 0.25f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "armature: [fox] has no movement 2 (it has 2)");
}

}  // namespace
