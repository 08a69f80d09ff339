// The booster bar as a player meets it over a running level: buying with gold, the gold dialog
// when gold is short, choosing, giving back and swapping shots, the freeze and the push-up, and
// a booster unlocking on its level.
#include <gtest/gtest.h>

#include "engine/NodeDump.h"
#include "engine/Scene.h"
#include "game/specials/BoosterFixture.h"
#include "shell/PauseLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/BuyGoldLayer.h"

namespace {

using boostertest::BoosterTest;
using playtest::row;

// Where the swap test taps, in the same screen coordinates as the slot points.
constexpr engine::Vec2 kSwapButton{240, 160};

class LockBubbleUiTest : public BoosterTest {
  protected:
    // Smaller values mean a lower board: sinking lowers this number, while a clear's lift raises
    // it.
    float boardY() const { return game->getBubbleLayer()->getPositionY(); }
    // Counts snow pictures among the direct children of each bubble on the board. Each match adds
    // one, and a child without a picture adds nothing.
    int snowCount() const {
        int n = 0;
        for (const auto& b : game->getBubbleLayer()->getBubbleList()) {
            for (const auto& child : b->getChildren()) {
                n += engine::dumpTree(*child).value("image", std::string()) == "bubble_snow.png";
            }
        }
        return n;
    }
    // The frost over the board's rim: a picture on the game scene itself.
    int rimFrostCount() const {
        int n = 0;
        for (const auto& child : game->getChildren()) {
            n += engine::dumpTree(*child).value("image", std::string()) == "freeze_rim.png";
        }
        return n;
    }
};

TEST_F(LockBubbleUiTest, JustEnoughGoldBuysAUnitThatIsSpentOnlyWhenFired) {
    playWithBar({row("rbrbrbrbrb")});
    // Exactly the rainbow's price, so the purchase must succeed and leave 0 gold. The unit goes
    // into stock first and is still there while the shot waits in the cannon.
    setGold(5);
    setStock(608, 0);
    tapSlot(608);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(stock(608), 1);
    EXPECT_TRUE(bar->isSelected(608));
    EXPECT_EQ(game->getReadyBubble()->getBubbleColor(), BUBBLE_RAINBOW);
    step();
    EXPECT_EQ(game->getHud().goldLabel()->getString(), "0")
        << "the gold label follows on the next tick";
    fireReady({360, 800});
    EXPECT_EQ(stock(608), 0);
}

TEST_F(LockBubbleUiTest, OneGoldShortOpensTheGoldDialogOverAPausedLevelUntilItCloses) {
    // Makes the gold dialog available to open; the fixture itself adds just the booster bar. The
    // test without this call further down covers the case where no dialog can appear.
    shell::registerScreens();
    playWithBar({row("rbrbrbrbrb")});
    // One below the price of 5, so neither gold nor stock may change and the cannon must keep its
    // plain bubble.
    setGold(4);
    const BUBBLE_COLOR plain = game->getReadyBubble()->getBubbleColor();
    tapSlot(608);
    EXPECT_EQ(gold(), 4);
    EXPECT_EQ(stock(608), 0);
    EXPECT_FALSE(bar->isSelected(608));
    EXPECT_EQ(game->getReadyBubble()->getBubbleColor(), plain);
    EXPECT_EQ(logCount("no gold!!"), 1);
    // The dialog is looked for among the bar's children, since it is opened on the bar and not on
    // the game scene.
    BuyGoldLayer* dialog = nullptr;
    for (const auto& child : bar->getChildren()) {
        if (auto* d = dynamic_cast<BuyGoldLayer*>(child.get())) dialog = d;
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 100);
    const float y = boardY();
    // The sinking is scheduled by the test itself, so that there is movement for the dialog to
    // hold back. The drop after closing shows that the schedule was really running.
    game->schedule(&GameScene::bubbleDownUpdate, 0.0166f);
    step(30);
    EXPECT_EQ(boardY(), y) << "the level stands still under the dialog";
    // The back key while the gold dialog holds the level opens no pause dialog over it.
    game->keyBackClicked();
    step();
    for (const auto& child : game->getChildren()) {
        EXPECT_EQ(dynamic_cast<PauseLayer*>(child.get()), nullptr);
    }
    dialog->backGame();
    step(30);
    EXPECT_LT(boardY(), y) << "closing the dialog lets the level sink again";
}

// Looks at direct children only, and also accepts classes derived from T.
template <class T>
bool hasChild(const engine::Node& parent) {
    for (const auto& child : parent.getChildren()) {
        if (dynamic_cast<T*>(child.get())) return true;
    }
    return false;
}

// The back key is the gold dialog's while it holds the level: it closes the dialog as its close
// button does, the level goes on, and no pause dialog opens; the next back key pauses.
TEST_F(LockBubbleUiTest, TheBackKeyClosesTheGoldDialogOverALevelBeforeItPauses) {
    shell::registerScreens();
    playWithBar({row("rbrbrbrbrb")});
    setGold(4);
    tapSlot(608);
    ASSERT_TRUE(hasChild<BuyGoldLayer>(*bar));
    game->schedule(&GameScene::bubbleDownUpdate, 0.0166f);
    step(30);
    const float y = boardY();
    // Goes through the director's queue instead of calling a handler, so the test also covers
    // which layer receives the key. The key is handled in the steps that follow.
    director().queueBackKey();
    step(30);
    EXPECT_FALSE(hasChild<BuyGoldLayer>(*bar));
    EXPECT_FALSE(hasChild<PauseLayer>(*game));
    EXPECT_LT(boardY(), y) << "the level sinks again";
    director().queueBackKey();
    step(2);
    EXPECT_TRUE(hasChild<PauseLayer>(*game));
}

// The push-up costs 80 and there is no gold. With no dialog to close, nothing would later resume a
// level that the refused purchase had paused, so the board must go on sinking.
TEST_F(LockBubbleUiTest, WithoutAGoldDialogTheLevelIsNotLeftPaused) {
    playWithBar({row("rbrbrbrbrb")});
    setGold(0);
    tapSlot(613);
    game->schedule(&GameScene::bubbleDownUpdate, 0.0166f);
    const float y = boardY();
    step(30);
    EXPECT_LT(boardY(), y);
}

TEST_F(LockBubbleUiTest, AChosenShotIsGivenBackByTheSlotTheSwapButtonOrAnotherShot) {
    playWithBar({row("rbrbrbrbrb")});
    // Both slots have stock, so no tap here buys anything. The same counts at the end show that
    // choosing and giving back cost no units.
    setStock(608, 2);
    setStock(609, 1);
    // The pointers are kept to prove that the very same bubbles come back, not new ones of the
    // same colour.
    Bubble* plain = game->getReadyBubble();
    Bubble* waiting = game->getWaitBubble();

    tapSlot(608);
    EXPECT_FALSE(plain->isVisible());
    tapSlot(608);
    EXPECT_EQ(game->getReadyBubble(), plain);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(bar->isSelected(608));

    tapSlot(608);
    // Forgets earlier sounds, so the one checked below must come from the tap on the swap button.
    engine::AudioEngine::shared().clearRecorded();
    tap(kSwapButton);
    step();
    EXPECT_EQ(game->getReadyBubble(), plain);
    EXPECT_EQ(game->getWaitBubble(), waiting) << "the swap gave back instead of swapping";
    EXPECT_TRUE(played("sounds/change_bubble.mp3"));
    EXPECT_FALSE(bar->isSelected(608));

    // The second choice replaces the first without a give-back in between. Tapping the bomb again
    // must then bring back the plain bubble, not the rainbow.
    tapSlot(608);
    tapSlot(609);
    EXPECT_FALSE(bar->isSelected(608));
    EXPECT_TRUE(bar->isSelected(609));
    EXPECT_EQ(game->getReadyBubble()->getBubbleColor(), BUBBLE_SMALL_BOMB);
    tapSlot(609);
    EXPECT_EQ(game->getReadyBubble(), plain);
    EXPECT_EQ(stock(608), 2);
    EXPECT_EQ(stock(609), 1);
}

TEST_F(LockBubbleUiTest, TheFreezeHoldsTheBoardEightSecondsThroughAClearsLift) {
    // Row 1 has no bubble in column 9: the sweep passes it at once, and waits after rows 2
    // and 0, whose column 9 is taken.
    playWithBar({row("rbrbrbrbrr"), row("..b......."), row("bbbbbbbbbb")}, false);
    game->unschedule(&GameScene::checkBubbleLayer);
    setStock(612, 1);
    // Taps without tapSlot, which would step a frame of its own. The loop below must stop on the
    // first frozen frame, because sinceFreeze counts from there.
    tap(slotPoint(612));
    int sinceFreeze = 0;
    auto stepFrozen = [&](int frames) {
        step(frames);
        sinceFreeze += frames;
    };
    for (int i = 0; i < 5 && !game->isFrozen(); ++i) step();
    EXPECT_EQ(stock(612), 0);
    EXPECT_TRUE(game->isFrozen());
    EXPECT_FALSE(bar->itemOf(612)->isEnabled());
    EXPECT_EQ(snowCount(), 10) << "rows 99 to 3 passed without a pause, row 2 covered";
    stepFrozen(1);
    // 10 bubbles in row 2, 1 in row 1 and 10 in row 0 make 21.
    EXPECT_EQ(snowCount(), 21) << "rows 1 and 0 in the next frame";
    EXPECT_EQ(rimFrostCount(), 1) << "the rim frosts with the first row";
    const float frozenAt = boardY();
    // Joins row 2's blues: a clear, and its lift.
    game->getReadyBubble()->setBubbleColor(BUBBLE_BLUE);
    tap({360, 800});
    // Adds the two frames the tap itself takes, which stepFrozen does not count.
    sinceFreeze += 2;
    stepFrozen(90);
    const float lifted = boardY();
    EXPECT_GT(lifted, frozenAt + 19);
    // By now 1 + 2 + 90 = 93 frames are counted, so this steps 480 - 2 - 93 = 385 and stops at
    // frame 478, two short of eight seconds at 60 frames each. The four frames after it end at
    // 482, just past the thaw.
    stepFrozen(8 * 60 - 2 - sinceFreeze);
    EXPECT_TRUE(game->isFrozen());
    EXPECT_EQ(boardY(), lifted) << "still frozen after the lift";
    stepFrozen(4);
    EXPECT_FALSE(game->isFrozen());
    EXPECT_LT(boardY(), lifted) << "sinking again after the thaw";
    EXPECT_TRUE(bar->itemOf(612)->isEnabled());
    step(15);
    EXPECT_EQ(snowCount(), 0);
    EXPECT_EQ(rimFrostCount(), 0) << "the rim thaws with the bubbles";
}

TEST_F(LockBubbleUiTest, PushUpPutsTheLowestBubble200BelowTheTopFromLowOrHigh) {
    struct Case {
        float startY;
        int rows;
    };
    for (Case c : {Case{0, 10}, Case{384, 1}}) {
        SCOPED_TRACE(c.startY);
        std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(c.rows),
                                                   row("rbrbrbrbrb"));
        playWithBar(rows);
        game->getBubbleLayer()->setPositionY(c.startY);
        setStock(613, 1);
        tapSlot(613);
        EXPECT_FALSE(bar->itemOf(613)->isEnabled());
        step(32);
        // This height is measured inside the board, so the bubble's place on the screen is the
        // board's height plus this one.
        const float lowestY = game->getLowestBubble()->getPositionY();
        EXPECT_FLOAT_EQ(boardY(), static_cast<float>(pushUpTarget(1280, lowestY)));
        // The target drops its fraction, as when 1280 - 200 - 1079.6 = 0.4 becomes 0, so the sum
        // may miss 1080 by less than one.
        EXPECT_NEAR(boardY() + lowestY, 1280 - 200, 1) << "within the cut fraction";
        EXPECT_TRUE(bar->itemOf(613)->isEnabled());
        EXPECT_EQ(stock(613), 0);
    }
}

TEST_F(LockBubbleUiTest, PushUpOnAnEmptyBoardLeavesItWhereItIs) {
    playWithBar({row("rbrbrbrbrb")});
    // Empties the only row, columns 0 to 9, taking each bubble off the board's cells and out of
    // the scene.
    for (int c = 0; c < 10; ++c) game->getBubbleLayer()->releaseBubble({0, c})->removeFromParent();
    // Posts the choice with the slot's tag instead of tapping. With no lowest bubble to measure
    // from, the board must keep its starting height of 384.
    engine::NotificationCenter::shared().postNotification("msg_select",
                                                          engine::NotificationObject(613));
    step(40);
    EXPECT_FLOAT_EQ(boardY(), 384);
}

// The bar alone on a scene for a level, as the game scene would start it.
class LockBubbleUiUnlockTest : public playtest::PlayFieldTest {};

TEST_F(LockBubbleUiUnlockTest, TheRainbowUnlocksOnItsFirstStartAndNotOnAReplay) {
    struct Case {
        int passLevel;
        bool unlocks;
    };
    // The rainbow's unlock level is 2, the same as curLevel. With 2 levels passed this is the
    // first time here, so it unlocks; with 3 passed it is a replay and stays locked.
    for (Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.passLevel);
        record::record().set(record::kPassLevel, c.passLevel);
        // Locks the rainbow again for each case, since the first case leaves it unlocked in the
        // record.
        record::record().set(record::bombItemEnableKey(1), false);
        curLevel = 2;
        engine::Ref<LockBubbleUi> bar = LockBubbleUi::create();
        ASSERT_TRUE(bar);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(bar);
        // A running scene has to be replaced; runWithScene is for a director that has none yet, so
        // the second case takes the other branch.
        if (director().getRunningScene()) {
            director().replaceScene(scene);
        } else {
            director().runWithScene(scene);
        }
        step();
        // One frame in, the button is still off even when the unlock is due, and just the visible
        // stock label tells the cases apart. The record and the button are checked after 40 more
        // frames.
        EXPECT_FALSE(bar->itemOf(608)->isEnabled());
        EXPECT_EQ(bar->stockLabel(608)->isVisible(), c.unlocks);
        step(40);
        EXPECT_EQ(record::record().get(record::bombItemEnableKey(1)), c.unlocks);
        EXPECT_EQ(bar->itemOf(608)->isEnabled(), c.unlocks);
        EXPECT_FALSE(bar->itemOf(609)->isEnabled()) << "the small bomb waits for its level";
        EXPECT_TRUE(bar->priceTag(609)->isVisible()) << "a locked empty slot shows its price";
    }
}

}  // namespace
