// The pause dialog over a real game scene, driven by taps: what each button costs in lives and
// where it leads, the switches, the cascade of springs and the delayed interstitial.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/play/GamePlayFixture.h"
#include "progression/BuyLifeLayer.h"
#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/PauseLayer.h"
#include "shell/ScreenSetup.h"

namespace {

using engine::LocalTime;

// 28 hours before kNow, long enough for the map to give back a full set of lives.
constexpr LocalTime kOld{2024, 4, 30, 8, 0, 0};
// The fixture's clock: a reference this recent earns no life on the map.
constexpr LocalTime kNow{2024, 5, 1, 12, 0, 0};

class PauseLayerTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
    }
    // Level 1 with `lives`, paused from its button; the box settled.
    PauseLayer* paused(int lives, const LocalTime& reference = kOld) {
        // Lives and reference time are stored before play starts, so the game and its dialog find
        // them in place.
        rec.set(record::kLifeCount, lives);
        rec.transaction([&] { lives::storeReference(reference); });
        g = play({playtest::row("rrbb.rrbb.")}, false);
        g->pauseCallback(nullptr);
        PauseLayer* pause = nullptr;
        // pauseCallback returns nothing, so the dialog is looked up among the game's children.
        for (const auto& child : g->getChildren()) {
            if (auto* p = dynamic_cast<PauseLayer*>(child.get())) pause = p;
        }
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // here, null is returned, and callers assert on it themselves.
        EXPECT_TRUE(pause);
        if (pause) {
            EXPECT_EQ(pause->getLocalZOrder(), 10);
        }
        // 90 frames are 1.5 seconds. The springs have to be over before a tap is aimed at a
        // button's place.
        step(90);
        return pause;
    }
    // The buttons sit two levels down: the box holds the menu, and the menu holds the buttons by
    // tag.
    engine::Node* buttonOf(PauseLayer& p, int tag) const {
        return p.box()->getChildByTag(PauseLayer::kMenuTag)->getChildByTag(tag);
    }
    // Aims at the middle of the node and converts it to world coordinates, so the tap lands
    // wherever the parents have moved or scaled it.
    void tapOn(engine::Node& node) {
        const engine::Size s = node.getContentSize();
        tap(node.convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    // Null when there is no scene, when the scene is empty, or when its first layer is something
    // other than a game.
    GameScene* runningGame() const {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GameScene*>(scene->getChildren()[0].get())
                   : nullptr;
    }

    record::PlayerRecord& rec = record::record();
    GameScene* g = nullptr;
};

// Lives before and after pressing one button. timeStored says whether the reference time must have
// moved to the present; otherwise it must still be the row's own.
struct CostRow {
    const char* name;
    int tag;
    int before;
    int after;
    bool timeStored;
    LocalTime reference = kOld;
};

class PauseCosts : public PauseLayerTest, public ::testing::WithParamInterface<CostRow> {};

TEST_P(PauseCosts, RestartAndQuitCostALife) {
    const CostRow& row = GetParam();
    PauseLayer* pause = paused(row.before, row.reference);
    ASSERT_TRUE(pause);
    // Set after the dialog is open, since the level has been built by then; it only gives quitting
    // something to forget.
    curLevel = 3;  // quitting forgets the level
    tapOn(*buttonOf(*pause, row.tag));
    step(2);
    EXPECT_EQ(rec.get(record::kLifeCount), row.after);
    // Giving up a life from a full set starts the wait for the next one, so the reference becomes
    // now. With 3 lives that wait is already running, and moving the reference would lose the time
    // gained.
    EXPECT_EQ(lives::storedReference(),
              row.timeStored ? engine::Clock::localTime() : row.reference);
    if (row.tag == PauseLayer::kQuitTag) {
        EXPECT_EQ(curLevel, 0);
    }
}

// A restart leads to a game, where the old reference earns nothing, so 3 lives become 2. Quitting
// leads to the map, which does credit time: from a full set the reference has just moved to now,
// so 4 stay 4, while 0 lives with the old reference come back as 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseCosts,
    ::testing::Values(CostRow{"restart_full_set", PauseLayer::kRestartTag, 5, 4, true},
                      CostRow{"restart_three", PauseLayer::kRestartTag, 3, 2, false},
                      CostRow{"quit_full_set", PauseLayer::kQuitTag, 5, 4, true},
                      // Nothing to spend; the map it leads to then catches the lives up from
                      // the reference hours back: a full set.
                      CostRow{"quit_none_left", PauseLayer::kQuitTag, 0, 5, false},
                      // With a reference of now the map credits nothing: quitting spent none.
                      CostRow{"quit_none_left_spends_nothing", PauseLayer::kQuitTag, 0, 0, false,
                              kNow}),
    testsupport::CaseName{});

TEST_F(PauseLayerTest, RestartStartsTheSameLevelAgain) {
    PauseLayer* pause = paused(3);
    ASSERT_TRUE(pause);
    tapOn(*buttonOf(*pause, PauseLayer::kRestartTag));
    step(2);
    ASSERT_TRUE(runningGame());
    EXPECT_NE(runningGame(), g);
    EXPECT_EQ(curLevel, 0);
}

TEST_F(PauseLayerTest, RestartWithNoLifeLeftStaysAndAsksForLives) {
    PauseLayer* pause = paused(0);
    ASSERT_TRUE(pause);
    tapOn(*buttonOf(*pause, PauseLayer::kRestartTag));
    step(2);
    EXPECT_EQ(logCount("you have to get more life!!"), 1);
    EXPECT_EQ(runningGame(), g);
    EXPECT_TRUE(pause->getParent());
    EXPECT_EQ(rec.get(record::kLifeCount), 0);
    BuyLifeLayer* shop = nullptr;
    for (const auto& child : pause->getChildren()) {
        if (auto* s = dynamic_cast<BuyLifeLayer*>(child.get())) shop = s;
    }
    ASSERT_TRUE(shop) << "the shop opens over the pause dialog";
    // Buying there adds the life and starts nothing: the restart has to be asked for again.
    rec.set(record::kNutTotalCount, 80);
    // The shop's box needs time to settle before its button is tapped.
    step(40);
    tapOn(*shop->menu()->getChildByTag(ui::kDialogMainButtonTag));
    step(2);
    // The 80 nuts set above are all spent on one life, taking the count from 0 to 1.
    EXPECT_EQ(rec.get(record::kLifeCount), 1);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 0);
    EXPECT_EQ(runningGame(), g);
    EXPECT_TRUE(pause->getParent());
}

// Restart and quit wear a heart with "-1" exactly while pressing them takes a life; resume never.
// With no life left they take none (the shop opens, the count stays 0), and a life bought in the
// shop over the dialog brings the badges back at once.
TEST_F(PauseLayerTest, TheLifeCostShowsOnRestartAndQuitWhilePressingThemTakesALife) {
    auto costShown = [&](PauseLayer& pause, int tag) {
        engine::Node* cost = buttonOf(pause, tag)->getChildByTag(PauseLayer::kLifeCostTag);
        return cost && cost->isVisible();
    };
    for (int lives : {5, 1}) {
        SCOPED_TRACE(lives);
        PauseLayer* pause = paused(lives);
        ASSERT_TRUE(pause);
        EXPECT_TRUE(costShown(*pause, PauseLayer::kRestartTag));
        EXPECT_TRUE(costShown(*pause, PauseLayer::kQuitTag));
        EXPECT_EQ(buttonOf(*pause, PauseLayer::kResumeTag)->getChildByTag(PauseLayer::kLifeCostTag),
                  nullptr);
    }
    PauseLayer* pause = paused(0);
    ASSERT_TRUE(pause);
    EXPECT_FALSE(costShown(*pause, PauseLayer::kRestartTag));
    EXPECT_FALSE(costShown(*pause, PauseLayer::kQuitTag));
    tapOn(*buttonOf(*pause, PauseLayer::kRestartTag));
    step(2);
    BuyLifeLayer* shop = nullptr;
    for (const auto& child : pause->getChildren()) {
        if (auto* s = dynamic_cast<BuyLifeLayer*>(child.get())) shop = s;
    }
    ASSERT_TRUE(shop);
    rec.set(record::kNutTotalCount, 80);
    step(40);
    tapOn(*shop->menu()->getChildByTag(ui::kDialogMainButtonTag));
    step(2);
    ASSERT_EQ(rec.get(record::kLifeCount), 1);
    EXPECT_TRUE(costShown(*pause, PauseLayer::kRestartTag));
    EXPECT_TRUE(costShown(*pause, PauseLayer::kQuitTag));
}

// While the pause dialog is open the back key does nothing: the level stays paused under it. A
// lives dialog over it is closed by the back key, and the pause dialog stays.
TEST_F(PauseLayerTest, TheBackKeyLeavesThePauseDialogAndClosesTheLivesDialogOverIt) {
    PauseLayer* pause = paused(0);
    ASSERT_TRUE(pause);
    // The board's height tells whether play goes on: it sinks while the level runs, so an
    // unchanged height means still paused.
    const float boardY = g->getBubbleLayer()->getPositionY();
    director().queueBackKey();
    step(30);
    EXPECT_TRUE(pause->getParent());
    EXPECT_EQ(runningGame(), g);
    EXPECT_EQ(g->getBubbleLayer()->getPositionY(), boardY);
    // With no life left this opens the lives dialog instead of restarting, which puts a second
    // dialog over the first.
    tapOn(*buttonOf(*pause, PauseLayer::kRestartTag));
    step(40);
    // Searches the children anew on each call, so no pointer to a closed shop is kept.
    const auto shopOpen = [pause] {
        for (const auto& child : pause->getChildren()) {
            if (dynamic_cast<BuyLifeLayer*>(child.get())) return true;
        }
        return false;
    };
    ASSERT_TRUE(shopOpen());
    director().queueBackKey();
    step(2);
    EXPECT_FALSE(shopOpen());
    EXPECT_TRUE(pause->getParent());
    // With the shop gone the key reaches the pause dialog's level again, and it must still do
    // nothing there.
    director().queueBackKey();
    step(30);
    EXPECT_TRUE(pause->getParent());
    EXPECT_EQ(g->getBubbleLayer()->getPositionY(), boardY);
}

TEST_F(PauseLayerTest, ResumeClosesTheDialogAndPlayGoesOn) {
    PauseLayer* pause = paused(5);
    ASSERT_TRUE(pause);
    // Closing takes the dialog off its parent, which may hold the last other reference. This one
    // keeps it alive so that its parent can still be asked for.
    engine::Ref<PauseLayer> keep = pause;
    const float boardY = g->getBubbleLayer()->getPositionY();
    tapOn(*buttonOf(*pause, PauseLayer::kResumeTag));
    step(2);
    EXPECT_FALSE(keep->getParent());
    EXPECT_TRUE(g->isKeypadEnabled());
    EXPECT_EQ(rec.get(record::kLifeCount), 5);
    step(30);
    // A smaller height means the board is sinking again, so play has resumed.
    EXPECT_LT(g->getBubbleLayer()->getPositionY(), boardY);
}

TEST_F(PauseLayerTest, TheButtonsSpringQuitFirstAndTheAdComesAfterASecond) {
    rec.set(record::kLifeCount, 5);
    // Started here and not through paused(), whose 90 frames would run past both the springs and
    // the ad.
    g = play({playtest::row("rrbb.rrbb.")});
    g->pauseCallback(nullptr);
    PauseLayer* pause = nullptr;
    for (const auto& child : g->getChildren()) {
        if (auto* p = dynamic_cast<PauseLayer*>(child.get())) pause = p;
    }
    ASSERT_TRUE(pause);
    EXPECT_TRUE(played("showPlayer.mp3"));
    step(33);  // 0.55 s: quit springs, the other two wait
    EXPECT_NE(buttonOf(*pause, PauseLayer::kQuitTag)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(buttonOf(*pause, PauseLayer::kResumeTag)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(buttonOf(*pause, PauseLayer::kRestartTag)->getScale(), 1.0f);
    // 33 and 12 frames make 45, or 0.75 seconds, still short of the ad's full second. The 20
    // frames further down bring it to 65, about 1.08 seconds, just past it.
    step(12);  // 0.75 s: all three under way
    EXPECT_NE(buttonOf(*pause, PauseLayer::kRestartTag)->getScale(), 1.0f);
    EXPECT_EQ(logCount("Pipplefox.ShowInterstitialPause()"), 0);
    step(20);
    EXPECT_EQ(logCount("Pipplefox.ShowInterstitialPause()"), 1);
}

TEST_F(PauseLayerTest, ResumingWithinTheFirstSecondAsksForNoAd) {
    rec.set(record::kLifeCount, 5);
    g = play({playtest::row("rrbb.rrbb.")});
    g->pauseCallback(nullptr);
    // 40 frames are about 0.67 seconds, so the dialog closes while the ad is still waiting.
    step(40);
    engine::NotificationCenter::shared().postNotification("msg_pause");
    // Goes over a copy of the list, because resuming removes the dialog from the game's children
    // during the loop.
    for (const auto& child : std::vector(g->getChildren())) {
        if (auto* p = dynamic_cast<PauseLayer*>(child.get())) p->resumeCallback(nullptr);
    }
    // 100 frames since the pause, well beyond the moment the ad would have come.
    step(60);
    EXPECT_EQ(logCount("Pipplefox.ShowInterstitialPause()"), 0);
}

TEST_F(PauseLayerTest, TheSwitchesActAtOnceAndAreKept) {
    PauseLayer* pause = paused(5);
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->isMusicOn());
    tapOn(*pause->musicSprite());
    step();
    EXPECT_FALSE(pause->isMusicOn());
    EXPECT_EQ(rec.get(record::kMusic), "off");
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 0.0f);
    tapOn(*pause->soundSprite());
    step();
    EXPECT_EQ(rec.get(record::kSoundEffect), "off");
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getEffectsVolume(), 0.0f);
    // Music goes back on while effects stay off, so the two stored values differ and the next
    // dialog cannot pass by mixing them up.
    tapOn(*pause->musicSprite());
    step();
    EXPECT_EQ(rec.get(record::kMusic), "on");
    EXPECT_FLOAT_EQ(engine::AudioEngine::shared().getBackgroundMusicVolume(), 1.0f);

    // The next pause dialog opens showing what was stored.
    tapOn(*buttonOf(*pause, PauseLayer::kResumeTag));
    // The first dialog has to be gone before the second opens, so that the loop below meets only
    // the new one.
    step(2);
    g->pauseCallback(nullptr);
    step();
    for (const auto& child : g->getChildren()) {
        if (auto* p = dynamic_cast<PauseLayer*>(child.get())) {
            EXPECT_TRUE(p->isMusicOn());
            EXPECT_FALSE(p->isSoundOn());
        }
    }
}

}  // namespace
