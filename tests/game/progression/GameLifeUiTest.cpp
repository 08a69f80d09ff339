// The lives bar in a running scene: its catch-up with the wall clock at creation, its countdown
// tick by tick, the life it grants when a period runs out, the full sign, and a stay in the
// background while it is alive.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Scene.h"
#include "game/play/PlayFieldFixture.h"
#include "progression/GameLifeUi.h"
#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/GameApp.h"

namespace {

using engine::LocalTime;
using lives::Digits;

// One tick of the bar is 1.0666666 s: 64 frames.
constexpr int kTickFrames = 64;

class GameLifeUiTest : public playtest::PlayFieldTest {
  protected:
    // A new scene holding a new bar, running, as a screen showing the bar would make it.
    GameLifeUi* makeBar() {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<GameLifeUi> bar = GameLifeUi::create();
        EXPECT_TRUE(bar);
        if (!bar) return nullptr;
        scene->addChild(bar);
        director().replaceScene(scene);
        step();
        return bar.get();
    }
    static void setClock(const LocalTime& t) {
        engine::Clock::setLocalTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
    }
    static void store(int lifeCount, const LocalTime& reference) {
        record::record().set(record::kLifeCount, lifeCount);
        record::record().transaction([&] { lives::storeReference(reference); });
    }
    static int storedLives() { return record::record().get(record::kLifeCount); }
    static bool countdownShown(GameLifeUi& bar) { return bar.colon()->isVisible(); }
};

TEST_F(GameLifeUiTest, FirstRunHasFiveLivesAndTheFullSign) {
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), 5);
    EXPECT_EQ(storedLives(), 5);
    EXPECT_EQ(bar->lifeLabel()->getString(), "5");
    EXPECT_TRUE(bar->fullSign()->isVisible());
    EXPECT_FALSE(countdownShown(*bar));
    // The reference was never written, and a full bar does not write it.
    EXPECT_EQ(lives::storedReference(), (LocalTime{0, 0, 0, 0, 0, 0}));
}

TEST_F(GameLifeUiTest, FortyFiveMinutesGiveOneLifeAndMoveTheReference) {
    store(3, {2024, 5, 1, 12, 0, 0});
    setClock({2024, 5, 1, 12, 45, 7});
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), 4);
    EXPECT_EQ(storedLives(), 4);
    EXPECT_EQ(lives::storedReference(), (LocalTime{2024, 5, 1, 12, 45, 7}));
    EXPECT_EQ(bar->countdownDigits(), (Digits{1, 4, 5, 2}));
    EXPECT_TRUE(countdownShown(*bar));
    EXPECT_FALSE(bar->fullSign()->isVisible());
    EXPECT_TRUE(record::record().get(record::kIsShowTime));

    // The reference moved, so a bar a minute later starts from a nearly whole period.
    setClock({2024, 5, 1, 12, 46, 7});
    bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), 4);
    EXPECT_EQ(bar->countdownDigits(), (Digits{2, 8, 5, 9}));
}

struct CatchUpRow {
    const char* name;
    int stored;
    LocalTime reference;
    LocalTime now;
    int lives;
    LocalTime referenceAfter;
};

class GameLifeUiCatchUp : public GameLifeUiTest,
                          public ::testing::WithParamInterface<CatchUpRow> {};

TEST_P(GameLifeUiCatchUp, NewBarCountsFromTheReference) {
    const CatchUpRow& row = GetParam();
    store(row.stored, row.reference);
    setClock(row.now);
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), row.lives);
    EXPECT_EQ(storedLives(), row.lives);
    EXPECT_EQ(lives::storedReference(), row.referenceAfter);
    EXPECT_EQ(bar->fullSign()->isVisible(), row.lives == 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameLifeUiCatchUp,
    ::testing::Values(CatchUpRow{"ninety_five_minutes_fill_up",
                                 2,
                                 {2024, 5, 1, 10, 0, 0},
                                 {2024, 5, 1, 11, 35, 0},
                                 5,
                                 {2024, 5, 1, 11, 35, 0}},
                      CatchUpRow{"twenty_minutes_across_midnight",
                                 1,
                                 {2024, 5, 1, 23, 50, 0},
                                 {2024, 5, 2, 0, 10, 0},
                                 5,
                                 {2024, 5, 1, 23, 50, 0}},
                      CatchUpRow{"short_of_a_period",
                                 2,
                                 {2024, 5, 1, 10, 0, 0},
                                 {2024, 5, 1, 10, 29, 59},
                                 2,
                                 {2024, 5, 1, 10, 0, 0}},
                      // The clock turned back behind the reference takes no life and gives none;
                      // the next life is a whole period from now.
                      CatchUpRow{"clock_turned_back",
                                 3,
                                 {2024, 5, 1, 12, 30, 0},
                                 {2024, 5, 1, 11, 0, 0},
                                 3,
                                 {2024, 5, 1, 11, 0, 0}},
                      CatchUpRow{"clock_turned_back_a_day",
                                 0,
                                 {2024, 5, 2, 12, 0, 0},
                                 {2024, 5, 1, 23, 0, 0},
                                 0,
                                 {2024, 5, 1, 23, 0, 0}}),
    testsupport::CaseName{});

TEST_F(GameLifeUiTest, TheClockTurnedBackCannotBeRepeatedIntoLives) {
    store(2, {2024, 5, 1, 12, 0, 0});
    // Forward 40 minutes gives one life; back an hour and forward again gives nothing more
    // until a whole period has passed since the moved reference.
    setClock({2024, 5, 1, 12, 40, 0});
    ASSERT_TRUE(makeBar());
    setClock({2024, 5, 1, 11, 40, 0});
    ASSERT_TRUE(makeBar());
    setClock({2024, 5, 1, 12, 9, 0});
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), 3);
}

TEST_F(GameLifeUiTest, TheTickCountsDownAndAWrapGrantsALife) {
    // 29:59 gone: the countdown shows 00:00.
    store(3, {2024, 5, 1, 12, 0, 0});
    setClock({2024, 5, 1, 12, 29, 59});
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->countdownDigits(), (Digits{0, 0, 0, 0}));
    step(kTickFrames);
    EXPECT_EQ(bar->countdownDigits(), (Digits{2, 9, 5, 9}));
    EXPECT_EQ(bar->lifeLabel()->getString(), "4");
    EXPECT_EQ(storedLives(), 4);
    EXPECT_EQ(lives::storedReference(), engine::Clock::localTime());
    step(kTickFrames);
    EXPECT_EQ(bar->countdownDigits(), (Digits{2, 9, 5, 8}));
    EXPECT_EQ(storedLives(), 4);
}

TEST_F(GameLifeUiTest, TheFifthLifeHidesTheCountdownAtOnce) {
    store(4, {2024, 5, 1, 12, 0, 0});
    setClock({2024, 5, 1, 12, 29, 59});
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(countdownShown(*bar));
    step(kTickFrames);
    EXPECT_EQ(storedLives(), 5);
    EXPECT_EQ(bar->lifeLabel()->getString(), "5");
    EXPECT_FALSE(countdownShown(*bar));
    EXPECT_TRUE(bar->fullSign()->isVisible());
    // The next tick finishes the full state.
    step(kTickFrames);
    EXPECT_FALSE(record::record().get(record::kIsShowTime));
    EXPECT_FALSE(bar->isTimerShown());
    EXPECT_EQ(logCount("life is full"), 1);
    step(kTickFrames);
    EXPECT_EQ(logCount("life is full"), 1);
}

TEST_F(GameLifeUiTest, BackFromFortyMinutesAwayWithTheBarAlive) {
    store(3, {2024, 5, 1, 12, 0, 0});
    setClock({2024, 5, 1, 12, 0, 0});
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    GameApp app;
    setClock({2024, 5, 1, 12, 5, 0});
    app.applicationDidEnterBackground();
    setClock({2024, 5, 1, 12, 45, 0});
    app.applicationWillEnterForeground();
    const Digits before = bar->countdownDigits();
    step(kTickFrames);

    // The period spent away shows at once, and the ten minutes of the next one come off the
    // countdown with the tick's own second.
    EXPECT_EQ(bar->lifeLabel()->getString(), "4");
    EXPECT_EQ(storedLives(), 4);
    Digits expected = before;
    lives::takeAway(expected, 600);
    lives::countDown(expected);
    EXPECT_EQ(bar->countdownDigits(), expected);
    EXPECT_EQ(record::record().get(record::kPauseLife), 0);
    EXPECT_EQ(record::record().get(record::kPauseTimeRemain), 0);
    // The reference moved on by the credited period, not to now.
    EXPECT_EQ(lives::storedReference(), (LocalTime{2024, 5, 1, 12, 30, 0}));

    // The next screen's bar does not count the period again.
    bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), 4);
    EXPECT_EQ(bar->countdownDigits(), (Digits{1, 4, 5, 9}));
}

TEST_F(GameLifeUiTest, AHandOverLeftBeforeTheBarWasMadeIsNotCountedAgain) {
    // Away during play: the next bar's catch-up counts the time from the reference, and the
    // values the return left behind give nothing more.
    store(2, {2024, 5, 1, 12, 0, 0});
    record::record().set(record::kPauseLife, 1);
    record::record().set(record::kPauseTimeRemain, 300);
    setClock({2024, 5, 1, 12, 40, 0});
    GameLifeUi* bar = makeBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->getGameLife(), 3);
    const Digits start = bar->countdownDigits();
    step(kTickFrames);
    EXPECT_EQ(storedLives(), 3);
    Digits expected = start;
    lives::countDown(expected);
    EXPECT_EQ(bar->countdownDigits(), expected);
}

TEST_F(GameLifeUiTest, ABarWithoutItsPicturesIsNotMade) {
    // An empty file of the background's name cannot be decoded.
    std::ofstream(overlay.path() / "checkpoint_top_background.png") << "";
    EXPECT_FALSE(GameLifeUi::create());
}

}  // namespace
