// The shake: its offsets follow the seeded lrand48 draws, x before y, scaled by the elapsed
// fraction; strength 0 keeps the node still; the node always ends exactly where it started.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "UiFixture.h"
#include "ui/QZ_CCShake.h"

using namespace engine;

namespace {

// Drives the shake in two ways: some tests call startWithTarget, update and stop themselves with
// chosen fractions, and others run it on a node in the scene and step frames. The offsets come
// from the process-wide lrand48 stream, so a test that depends on them seeds it first. Returning
// to the start is compared without tolerance throughout.
class ShakeTest : public uitest::UiTest {
  protected:
    Ref<Node> node;
    const Vec2 start{123.25f, 456.5f};
    void SetUp() override {
        UiTest::SetUp();
        node = Node::create();
        node->setPosition(start);
        scene->addChild(node);
    }
    bool atStart() const {
        // Plain equality is meant here: a position reached by adding and subtracting offsets could
        // be off by a rounding error.
        return node->getPositionX() == start.x && node->getPositionY() == start.y;
    }
};

// The offset one draw gives, written out from the rule: u = draw * 2^-31.
float expectedOffset(long draw, float strength, float t) {
    // A draw lies in 0 to 2^31 - 1, so u is at least 0 and below 1. With strength 3 and t = 1, a
    // draw of 0 gives -3 and a draw of 2^30 gives u = 0.5 and no offset.
    const double u = std::ldexp(static_cast<double>(draw), -31);
    return static_cast<float>((u * 2 * strength - strength) * t);
}

TEST_F(ShakeTest, OffsetsFollowTheSeededDrawsXBeforeY) {
    Ref<QZ_CCShake> shake = QZ_CCShake::createWithStrength(0.5f, 3, 7);
    ASSERT_NE(shake, nullptr);
    shake->startWithTarget(node.get());
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        srand48(20160510);
        const long x = lrand48(), y = lrand48();
        // Seeding again rewinds the stream, so update meets the same two draws that were just
        // read.
        srand48(20160510);
        shake->update(t);
        EXPECT_EQ(node->getPositionX(), start.x + expectedOffset(x, 3, t)) << t;
        EXPECT_EQ(node->getPositionY(), start.y + expectedOffset(y, 7, t)) << t;
    }
    shake->stop();
    EXPECT_TRUE(atStart());
}

TEST_F(ShakeTest, OffsetsStayWithinTheStrength) {
    Ref<QZ_CCShake> shake = QZ_CCShake::create(1, 3);
    shake->startWithTarget(node.get());
    srand48(7);
    float low = 0, high = 0;
    for (int i = 0; i < 2000; ++i) {
        shake->update(1);
        const float dx = node->getPositionX() - start.x;
        // The slack covers the float rounding of adding an offset to 123.25 and subtracting it
        // again.
        ASSERT_GE(dx, -3.0f - 1e-4f);
        ASSERT_LE(dx, 3.0f + 1e-4f);
        low = std::min(low, dx);
        high = std::max(high, dx);
    }
    // Both ends must nearly be reached within 2000 draws, or offsets that are far too small would
    // pass.
    EXPECT_LT(low, -2.9f);
    EXPECT_GT(high, 2.9f);
    shake->stop();
}

TEST_F(ShakeTest, StrengthZeroNeverMovesTheNode) {
    node->runAction(QZ_CCShake::create(0.5f, 0));
    // Forty frames are about 0.67 s, so the node is watched during the 0.5 s shake and after it.
    for (int i = 0; i < 40; ++i) {
        step();
        ASSERT_TRUE(atStart()) << "frame " << i;
    }
}

TEST_F(ShakeTest, AfterAShakeTheNodeIsExactlyBack) {
    srand48(1);
    node->runAction(QZ_CCShake::create(0.5f, 3));
    bool moved = false;
    // 29 frames are about 0.48 s, which stays inside the shake.
    for (int i = 0; i < 29; ++i) {
        step();
        moved |= !atStart();
    }
    EXPECT_TRUE(moved);
    step(3);  // past 0.5 s
    EXPECT_EQ(director().getActionManager().numberOfRunningActionsInTarget(node.get()), 0u);
    EXPECT_TRUE(atStart());
}

TEST_F(ShakeTest, StoppedEarlyTheNodeIsExactlyBack) {
    srand48(2);
    Action* shake = node->runAction(QZ_CCShake::createWithStrength(2, 30, 30));
    step(20);
    ASSERT_FALSE(atStart());
    node->stopAction(shake);
    EXPECT_TRUE(atStart());
}

TEST_F(ShakeTest, TheStartIsWhereTheNodeWasWhenTheShakeBegan) {
    // The node moves after the fixture placed it, so a return to the fixture's start would fail
    // here.
    node->setPosition(10, 20);
    node->runAction(QZ_CCShake::create(0.2f, 5));
    step(30);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getPositionY(), 20);
}

TEST_F(ShakeTest, ABadDurationMakesNoShake) {
    EXPECT_EQ(QZ_CCShake::createWithStrength(-0.5f, 3, 3), nullptr);
    EXPECT_EQ(QZ_CCShake::createWithStrength(NAN, 3, 3), nullptr);
    EXPECT_EQ(QZ_CCShake::createWithStrength(0.5f, INFINITY, 3), nullptr);
    // A duration of zero is accepted, unlike a negative or NaN one.
    EXPECT_NE(QZ_CCShake::createWithStrength(0, 3, 3), nullptr);
}

}  // namespace
