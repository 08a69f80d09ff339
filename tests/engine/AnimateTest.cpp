// Frame animations: which frame shows when (delay boundaries, loops, forever), and the
// original frame put back at the end or when the animation is stopped early.

#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

class AnimateTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        sheet = Texture::create(Image(64, 16, {0, 0, 0, 0}), "test:sheet");
        original = SpriteFrame::create(sheet, Rect{0, 0, 8, 16});
        for (int i = 0; i < 4; ++i) {
            frames.push_back(SpriteFrame::create(sheet, Rect{16.0f + 12 * i, 0, 12, 16}));
        }
        sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
    }

    Ref<Animation> animation(int frameCount, float delay, int loops, bool restore) {
        std::vector<Ref<SpriteFrame>> list(frames.begin(), frames.begin() + frameCount);
        Ref<Animation> a = Animation::create(list, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // The index of the animation frame shown, -1 for the original, -2 for anything else.
    int shown() const {
        if (sprite->isFrameDisplayed(original.get())) return -1;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->isFrameDisplayed(frames[i].get())) return static_cast<int>(i);
        }
        return -2;
    }

    Ref<Texture> sheet;
    Ref<SpriteFrame> original;
    std::vector<Ref<SpriteFrame>> frames;
    Ref<Sprite> sprite;
};

// Steps of 1/8 s against a 1/4 s delay land exactly on the boundaries: frame i shows from
// i * delay on, so each boundary step already shows the next frame.
TEST_F(AnimateTest, FramesSwitchAtEachDelayBoundaryAndEndOnTheLast) {
    sprite->runAction(Animate::create(animation(3, 0.25f, 1, false)));
    EXPECT_EQ(shown(), 0) << "the first frame shows as soon as it starts";
    const int expected[] = {0, 1, 1, 2, 2};  // after 1/8, 2/8, ... 5/8 s
    for (int want : expected) {
        step(0.125f);
        EXPECT_EQ(shown(), want);
    }
    step(0.125f);  // 0.75 s: the end
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    // The sprite takes each frame's size.
    EXPECT_EQ(sprite->getContentSize(), (Size{12, 16}));
}

// At 60 frames a second a 0.1 s delay is no whole number of frames; the frame changes on the
// first step past each boundary.
TEST_F(AnimateTest, AtSixtyFramesASecondTheFrameChangesJustAfterTheBoundary) {
    sprite->runAction(Animate::create(animation(4, 0.1f, 1, false)));
    std::vector<int> seen;
    for (int i = 0; i < 24; ++i) {
        step();
        seen.push_back(shown());
    }
    // Steps 1..5 are before 0.1 s, 7..11 before 0.2 s, and so on; steps on a boundary
    // (6, 12, 18, 24) are left out as float rounding may fall either way there.
    for (int i = 1; i <= 23; ++i) {
        if (i % 6 == 0) continue;
        EXPECT_EQ(seen[static_cast<size_t>(i - 1)], i / 6) << "after step " << i;
    }
    EXPECT_EQ(seen.back(), 3);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsStartOverAndAFiniteCountEnds) {
    Ref<Animate> a = Animate::create(animation(3, 0.25f, 2, false));
    EXPECT_FLOAT_EQ(a->getDuration(), 1.5f);
    sprite->runAction(a);
    const int expected[] = {0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2};  // after 1/8 .. 11/8 s
    for (int want : expected) {
        step(0.125f);
        EXPECT_EQ(shown(), want);
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    step(0.125f);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ANegativeLoopCountRunsForever) {
    sprite->runAction(Animate::create(animation(2, 0.25f, -1, true)));
    for (int loop = 0; loop < 40; ++loop) {
        step(0.125f);
        EXPECT_EQ(shown(), 0);
        step(0.125f);
        step(0.125f);
        EXPECT_EQ(shown(), 1);
        step(0.125f);
    }
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    sprite->stopAllActions();
    EXPECT_EQ(shown(), -1) << "stopping a forever animation restores the original";
}

TEST_F(AnimateTest, TheOriginalFrameComesBackOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool restore;
        int steps;  // of 1/8 s; the animation lasts 6
        bool stopEarly;
        int expected;
    };
    const Case cases[] = {
        {"restored at the end", true, 6, false, -1},
        {"last frame kept at the end", false, 6, false, 2},
        {"restored when stopped early", true, 3, true, -1},
        {"current frame kept when stopped early", false, 3, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setSpriteFrame(original);
        Action* running = sprite->runAction(Animate::create(animation(3, 0.25f, 1, c.restore)));
        step(0.125f, c.steps);
        if (c.stopEarly) {
            ASSERT_EQ(sprite->numberOfRunningActions(), 1u);
            sprite->stopAction(running);
        }
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
        EXPECT_EQ(shown(), c.expected);
        if (c.expected == -1) {
            EXPECT_EQ(sprite->getContentSize(), (Size{8, 16}));
        }
    }
}

// Inside a sequence the animation still restores when it ends, before the next action runs.
TEST_F(AnimateTest, InsideASequenceTheOriginalIsBackBeforeTheNextAction) {
    int seenByNext = -3;
    sprite->runAction(Sequence::create({Animate::create(animation(2, 0.25f, 1, true)),
                                        CallFunc::create([&] { seenByNext = shown(); })}));
    step(0.125f, 3);
    EXPECT_EQ(shown(), 1);
    step(0.125f, 2);
    EXPECT_EQ(seenByNext, -1);
    EXPECT_EQ(shown(), -1);
}

// A sprite taken off the screen mid-animation (with cleanup) shows its original frame again,
// so a pooled sprite comes back as it was; without cleanup the animation only waits.
TEST_F(AnimateTest, RemovingTheSpriteRestoresItsOriginalOrKeepsTheAnimationWaiting) {
    sprite->runAction(Animate::create(animation(3, 0.25f, 1, true)));
    step(0.125f, 3);
    ASSERT_EQ(shown(), 1);
    sprite->removeFromParent(false);
    step(0.125f, 4);
    EXPECT_EQ(shown(), 1) << "paused off the scene";
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    scene->addChild(sprite);
    step(0.125f);
    EXPECT_EQ(shown(), 2);
    sprite->removeFromParent(true);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), -1);
}

}  // namespace
