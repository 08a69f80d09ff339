// The landing order's actions: on their own, the steps each kind of shot takes and their order,
// a step given another action and a step without one; in a game scene, a step given another
// action while the scene's own actions show the rest of a real landing.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/GamePlayFixture.h"
#include "play/scene/LandingSteps.h"

namespace {

using playtest::row;
using Steps = std::vector<LandingStep>;

class LandingStepsTest : public playtest::PlayFieldTest {
  protected:
    // Every step records itself and the shot it was given.
    void recordEveryStep() {
        for (LandingStep step : kLandingOrder) {
            steps.set(step, [this, step](Bubble& shot) {
                ran.push_back(step);
                shots.push_back(&shot);
            });
        }
    }

    LandingSteps steps;
    Steps ran;
    std::vector<const Bubble*> shots;
};

TEST_F(LandingStepsTest, EachShotTakesItsKindsStepsInTheLandingOrder) {
    using enum LandingStep;
    const Steps all{Ripple, Gold, Clear, Crystal, Liquid, Fall};
    const Steps noCrystal{Ripple, Gold, Clear, Liquid, Fall};
    const struct {
        BUBBLE_COLOR kind;
        const Steps& want;
    } cases[] = {{BUBBLE_RED, all},
                 {BUBBLE_GREY, all},
                 {BUBBLE_RAINBOW, noCrystal},
                 {BUBBLE_SMALL_BOMB, noCrystal},
                 {BUBBLE_BIG_BOMB, noCrystal}};
    recordEveryStep();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ran.clear();
        shots.clear();
        engine::Ref<Bubble> shot = Bubble::createWithKind(c.kind);
        ASSERT_TRUE(shot);
        steps.run(*shot);
        EXPECT_EQ(ran, c.want);
        EXPECT_EQ(shots, std::vector<const Bubble*>(c.want.size(), shot.get()));
    }
}

TEST_F(LandingStepsTest, AStepGivenAnotherActionRunsThatOneAndAStepWithoutOneIsPassedOver) {
    recordEveryStep();
    int goldShown = 0;
    steps.set(LandingStep::Gold, [&](Bubble&) { ++goldShown; });
    steps.set(LandingStep::Liquid, nullptr);
    engine::Ref<Bubble> shot = Bubble::createWithKind(BUBBLE_BLUE);
    ASSERT_TRUE(shot);
    steps.run(*shot);
    using enum LandingStep;
    EXPECT_EQ(ran, (Steps{Ripple, Clear, Crystal, Fall}));
    EXPECT_EQ(goldShown, 1);
    EXPECT_EQ(logCount("game: [landing] step 4 has no action"), 1);
}

TEST_F(LandingStepsTest, AnActionGivenInAStepsPlaceCanStillRunTheOneItHad) {
    recordEveryStep();
    EXPECT_FALSE(LandingSteps{}.action(LandingStep::Gold)) << "a step without an action";
    LandingSteps::Action before = steps.action(LandingStep::Gold);
    ASSERT_TRUE(before);
    int wrapped = 0;
    steps.set(LandingStep::Gold, [&](Bubble& shot) {
        ++wrapped;
        before(shot);
    });
    engine::Ref<Bubble> shot = Bubble::createWithKind(BUBBLE_BLUE);
    ASSERT_TRUE(shot);
    steps.run(*shot);
    using enum LandingStep;
    EXPECT_EQ(wrapped, 1);
    EXPECT_EQ(ran, (Steps{Ripple, Gold, Clear, Crystal, Liquid, Fall}));
}

class LandingStepsInPlayTest : public playtest::GamePlayTest {};

TEST_F(LandingStepsInPlayTest, AStepGivenAnotherActionInTheSceneReplacesOnlyThatStep) {
    // The straight red shot rests at (1, 4) under the two reds of row 0 and clears all three.
    play({row("....rr..bb")});
    std::vector<Bubble*> rippled;
    game->getLandingSteps().set(LandingStep::Ripple, [&](Bubble& s) {
        // The shot is already in its cell when the landing order starts.
        EXPECT_EQ(game->getBubbleLayer()->getBubbleAt(cellOf(&s)), &s);
        rippled.push_back(&s);
    });
    fire({360, 800}, BUBBLE_RED);
    EXPECT_EQ(rippled, std::vector<Bubble*>{shot.get()});
    // The scene has an action for every other step, a step added to the order later included.
    EXPECT_EQ(logCount("has no action"), 0);
    for (const engine::Ref<Bubble>& b : game->getBubbleLayer()->getBubbleList()) {
        EXPECT_FALSE(b->getActionByTag(kRippleActionTag));
    }
    step(10);
    EXPECT_EQ(m_nScore, 50);  // the scene's own clear still ran
    EXPECT_EQ(game->getBubbleLayer()->getBubbleAt({0, 4}), nullptr);
}

}  // namespace
