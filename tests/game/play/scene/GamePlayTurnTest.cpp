// A player's turn through touches: a shot fired while the queue is still moving leaves from the
// shooting point, a swap made at once after a landing brings in a whole bubble, the swap
// button sleeps through every flight, a release outside the aiming area keeps the next shot and
// the guide pointing, and a finished level takes no more shots.
#include <gtest/gtest.h>

#include <set>

#include "game/play/GamePlayFixture.h"
#include "play/bot/ShotProbe.h"
#include "play/rules/Aim.h"

namespace {

using playtest::GamePlayTest;
using playtest::row;

constexpr engine::Vec2 kSwapButton{240, 160};

class GamePlayTurnTest : public GamePlayTest {
  protected:
    engine::Menu* swapMenu() const {
        return dynamic_cast<engine::Menu*>(game->getChildByTag(kSwapMenuTag));
    }
    // Where a shot fired from the shooting point toward `aim` comes to rest on today's board.
    RowCol restingCell(engine::Vec2 aim) const {
        const engine::Vec2 start = kShootPoint - game->getBubbleLayer()->getPosition();
        const ShotProbe probe = probeShot(
            {start, shotDirection(kShootPoint, aim)}, game->getBubbleLayer()->boardBubbleList(),
            game->getBubbleLayer()->getBoardCells(), flightFieldFor(720, 1280));
        EXPECT_TRUE(probe.landed);
        return probe.target;
    }
    void landCurrentShot() {
        step(3);
        for (int i = 0; i < 400 && game->isFlying(); ++i) step();
        ASSERT_FALSE(game->isFlying());
    }
};

TEST_F(GamePlayTurnTest, AShotFiredWhileTheQueueStillMovesLeavesFromTheShootingPoint) {
    // The bubble entering the cannon slides for 0.09 s after a landing, and for 0.1 s after a
    // swap; a shot released before it arrives must not be dragged by that slide.
    const engine::Vec2 aim{560, 413.33333f};
    for (bool swapFirst : {false, true}) {
        SCOPED_TRACE(swapFirst ? "after a swap" : "after a landing");
        play({row("rbrbrbrbrb")});
        fire({360, 800});
        if (swapFirst) tap(kSwapButton);
        ASSERT_GT(game->getReadyBubble()->numberOfRunningActions(), 0u);  // still moving in
        shot = game->getReadyBubble();
        shot->setBubbleColor(BUBBLE_GREEN);
        const RowCol expected = restingCell(aim);
        tap(aim);
        const engine::Vec2 start = kShootPoint - game->getBubbleLayer()->getPosition();
        EXPECT_NEAR(shot->getPositionX(), start.x, 0.01);
        EXPECT_NEAR(shot->getPositionY(), start.y, 0.01);
        landCurrentShot();
        EXPECT_EQ(cellOf(shot.get()), expected);
    }
}

TEST_F(GamePlayTurnTest, ASwapAtOnceAfterALandingBringsInAWholeBubble) {
    // The new waiting bubble grows in over 0.15 s; swapped into the cannon before that, it
    // must still be shown whole, not frozen small and faint.
    play({row("rbrbrbrbrb")});
    fire({360, 800});
    ASSERT_LT(game->getWaitBubble()->getScale(), 1.0f);  // still growing in
    tap(kSwapButton);
    step(30);
    for (Bubble* b : {game->getReadyBubble(), game->getWaitBubble()}) {
        EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
        EXPECT_EQ(b->getOpacity(), 255);
    }
    EXPECT_EQ(game->getReadyBubble()->getPosition(), kShootPoint);
    EXPECT_EQ(game->getWaitBubble()->getPosition(), kWaitPoint);
}

TEST_F(GamePlayTurnTest, TheSwapButtonSleepsThroughEveryFlight) {
    // A touch that starts below the danger line and is released inside the aiming area fires;
    // the swap button must be off for that flight too, or a tap on it would swap the shot out
    // of its flight and leave the scene without touches for good.
    play({row("rbrbrbrbrb")});
    director().queueTouch(engine::TouchPhase::Began, {360, 300});
    step();
    director().queueTouch(engine::TouchPhase::Moved, {360, 800});
    step();
    shot = game->getReadyBubble();
    director().queueTouch(engine::TouchPhase::Ended, {360, 800});
    step(4);
    ASSERT_TRUE(game->isFlying());
    EXPECT_FALSE(swapMenu()->isEnabled());
    tap(kSwapButton);
    landCurrentShot();
    EXPECT_EQ(cellOf(shot.get()), (RowCol{1, 4}));
    EXPECT_TRUE(swapMenu()->isEnabled());
    // The next shot flies and lands.
    fire({360, 800});
    EXPECT_EQ(cellOf(shot.get()), (RowCol{2, 5}));
}

TEST_F(GamePlayTurnTest, AReleaseOutsideTheAimingAreaKeepsTheNextShot) {
    play({row("rbrbrbrbrb")});
    director().queueTouch(engine::TouchPhase::Began, {360, 800});
    step();
    director().queueTouch(engine::TouchPhase::Ended, {360, 100});
    step(5);
    EXPECT_FALSE(game->isFlying());
    EXPECT_FALSE(game->getAimGuide()->isVisible());
    fire({360, 800});
    EXPECT_EQ(cellOf(shot.get()), (RowCol{1, 4}));
}

// The guide points by changing its picture every 0.4 s; a touch let go below the line stops
// its fade, and the next aim still shows it pointing.
TEST_F(GamePlayTurnTest, TheGuideKeepsPointingAfterAReleaseBelowTheLine) {
    play({row("rbrbrbrbrb")});
    director().queueTouch(engine::TouchPhase::Began, {360, 800});
    step();
    director().queueTouch(engine::TouchPhase::Ended, {360, 100});
    step(5);
    ASSERT_FALSE(game->getAimGuide()->isVisible());
    director().queueTouch(engine::TouchPhase::Began, {300, 800});
    step();
    ASSERT_TRUE(game->getAimGuide()->isVisible());
    std::set<const engine::SpriteFrame*> shown;
    for (int frame = 0; frame < 60; ++frame) {  // a second: two changes of picture
        shown.insert(game->getAimGuide()->getSpriteFrame().get());
        step();
    }
    EXPECT_GE(shown.size(), 3u);
}

TEST_F(GamePlayTurnTest, AFinishedLevelTakesNoMoreShots) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        play({row("...rrrr...")});
        if (win) {
            fire({360, 800}, BUBBLE_RED);
        } else {
            game->getBubbleLayer()->setPositionY(-1000);  // row 0 below the line
        }
        step(20);
        if (win) {
            ASSERT_TRUE(game->getBubbleLayer()->getBubbleList().empty());
        } else {
            ASSERT_EQ(game->getGameState(), GameState::Lost);
        }
        Bubble* ready = game->getReadyBubble();
        tap({360, 800});
        step(10);
        EXPECT_FALSE(game->isFlying());
        EXPECT_FALSE(ready && ready->getParent() == game->getBubbleLayer());
    }
}

}  // namespace
