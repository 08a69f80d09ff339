// The level-complete and level-failed dialogs over a real game scene: what they bank or spend
// in the record, what they show as time goes on, and where each button leads, driven by taps.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "game/host/PhoneHost.h"
#include "game/play/GamePlayFixture.h"
#include "progression/GameAwardScene.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "progression/LifeRecord.h"
#include "progression/MainMenuLayer.h"
#include "progression/RecordsLayer.h"
#include "progression/noMoreLifeLayer.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/ScreenSetup.h"

namespace {

using engine::LocalTime;

// Ends a real level as won or lost and follows the dialog that appears over the game scene. A test
// starts with level, which stores the lives and builds a small board, then sets the score if it
// matters and calls GameWin or gameOver. What the result banks or spends is read from the shared
// record at once, while stars, rolling scores and button taps need frames stepped first. Taps go
// through the screen position of a button, and the running scene then shows where it led.
class ResultDialogsTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
    }
    GameScene* level(int lifeCount) {
        // The lives are stored before the level is started, so the scene begins with this count
        // already in the record.
        rec.set(record::kLifeCount, lifeCount);
        return play({playtest::row("rrbb.rrbb.")});
    }
    // Looks only at direct children and returns the first of the wanted type, or null, which the
    // tests also use to prove that a dialog has closed.
    template <class Dialog>
    Dialog* dialogOver(engine::Node& g) const {
        for (const auto& child : g.getChildren()) {
            if (auto* d = dynamic_cast<Dialog*>(child.get())) return d;
        }
        return nullptr;
    }
    // A tap on the centre of `node` as the player sees it.
    void tapOn(engine::Node& node) {
        // The centre is taken in the node's own space and then converted, so the position and
        // scale of its parents are counted in.
        const engine::Size s = node.getContentSize();
        tap(node.convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    // Null stands for every other state: no running scene, an empty one, or a first child that is
    // not the map.
    MainMenuLayer* runningMap() const {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<MainMenuLayer*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    GameScene* runningGame() const {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GameScene*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    // Finds a button by the picture of its normal state, and gives null if the menu has none; the
    // test should check that before tapping.
    engine::Node* button(ui::DialogFrame& d, const char* picture) const {
        for (const auto& item : d.menu()->getChildren()) {
            auto* image = dynamic_cast<engine::MenuItemImage*>(item.get());
            if (image && engine::dumpTree(*image->getNormalImage()).value("image", "") == picture)
                return image;
        }
        return nullptr;
    }
    record::PlayerRecord& rec = record::record();
};

TEST_F(ResultDialogsTest, AWinBanksAtOnceRollsUpAndRevealsItsStars) {
    GameScene* g = level(5);
    rec.set(record::kNutTotalCount, 100);
    m_nScore = 1920;
    // Nuts collected in the level are added to the stored gold: 100 + 3 gives the 103 checked
    // below.
    m_nNutCount = 3;
    g->GameWin();
    GameWinLayer* win = dialogOver<GameWinLayer>(*g);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->getLocalZOrder(), 10);
    // Banked before anything shows: one write of the whole win.
    EXPECT_EQ(rec.get(record::kNutTotalCount), 103);
    EXPECT_EQ(rec.get(record::levelHightScoreKey(1)), 1920);
    EXPECT_EQ(rec.get(record::levelHightStarKey(1)), 2);
    EXPECT_EQ(rec.get(record::kStarTotalCount), 2);
    EXPECT_EQ(rec.get(record::kPassLevel), 1);
    EXPECT_TRUE(rec.get(record::kIsNewpassLevel));
    EXPECT_EQ(rec.get(record::kGameKey), 1);
    // The label shows the best score from before this win, 0, although the record already holds
    // 1920; it must still say so after the roll-up.
    EXPECT_EQ(win->bestScoreLabel()->getString(), "0");

    step(30);  // half a second: the box still coming in, no star yet
    EXPECT_EQ(win->starsShown(), 0);
    // Frame 40 in all: the first star has landed with its sound. The second is there by frame 100,
    // and a further 120 frames bring no third, since 1920 earns two.
    step(10);
    EXPECT_EQ(win->starsShown(), 1);
    EXPECT_TRUE(played("xingxing.mp3"));
    EXPECT_EQ(logCount("UpdateLeaderboards(2)"), 1);
    step(60);
    EXPECT_EQ(win->starsShown(), 2);
    step(120);
    EXPECT_EQ(win->starsShown(), 2);
    // 920 to 1920 in steps of 5, one a frame: done well within these four seconds.
    EXPECT_EQ(win->scoreLabel()->getString(), "1920");
    EXPECT_EQ(logCount("Pipplefox.ShowInterstitialPass()"), 1);
    EXPECT_EQ(win->bestScoreLabel()->getString(), "0");
}

// With 0 there is nothing to roll up, so the final score and the interstitial call are there after
// one frame. No star is earned and no leaderboard is updated, yet the level counts as passed and
// gives its key.
TEST_F(ResultDialogsTest, AScoreOfZeroShowsAtOnceWithNoStarYetPassesTheLevel) {
    GameScene* g = level(5);
    m_nScore = 0;
    g->GameWin();
    GameWinLayer* win = dialogOver<GameWinLayer>(*g);
    ASSERT_TRUE(win);
    step();
    EXPECT_EQ(win->scoreLabel()->getString(), "0");
    EXPECT_EQ(logCount("Pipplefox.ShowInterstitialPass()"), 1);
    step(120);
    EXPECT_EQ(win->starsShown(), 0);
    EXPECT_EQ(rec.get(record::kPassLevel), 1);
    EXPECT_EQ(rec.get(record::kGameKey), 1);
    EXPECT_EQ(logCount("Pipplefox.UpdateLeaderboards("), 0);
}

// The desktop has no leaderboards: Ranks opens the player's own records over the dialog, with
// the win just banked in them, and closing them comes back to the dialog's buttons.
TEST_F(ResultDialogsTest, OnTheDesktopRanksOpensThePlayersRecordsOverTheDialog) {
    GameScene* g = level(5);
    m_nScore = 2000;
    g->GameWin();
    GameWinLayer* win = dialogOver<GameWinLayer>(*g);
    ASSERT_TRUE(win);
    step(60);
    engine::Node* ranking = button(*win, "button_ranking.png");
    ASSERT_TRUE(ranking);
    tapOn(*ranking);
    step(2);
    EXPECT_EQ(logCount("Pipplefox.ShowLeaderboards()"), 0);
    RecordsLayer* records = dialogOver<RecordsLayer>(*win);
    ASSERT_TRUE(records);
    // The counts come from the win banked a moment ago: level 1 with the two stars that 2000
    // earns.
    EXPECT_EQ(logCount("records: [open] 1 levels played, 2 stars"), 1);
    step(60);
    records->closeCallback(nullptr);
    step();
    EXPECT_EQ(dialogOver<RecordsLayer>(*win), nullptr);
    EXPECT_EQ(dialogOver<GameWinLayer>(*g), win);
}

// The phone host is put in place before the level is built and lasts to the end of the test, so
// Ranks calls the leaderboards where the desktop opens the records.
TEST_F(ResultDialogsTest, TheWinButtonsLeadOn) {
    hosttest::UsingPhoneHost phone;
    GameScene* g = level(5);
    m_nScore = 2000;
    g->GameWin();
    GameWinLayer* win = dialogOver<GameWinLayer>(*g);
    ASSERT_TRUE(win);
    step(60);
    engine::Node* ranking = button(*win, "button_ranking.png");
    ASSERT_TRUE(ranking);
    tapOn(*ranking);
    step();
    EXPECT_EQ(logCount("Pipplefox.ShowLeaderboards()"), 1);
    // The leaderboards leave the game scene running, so the dialog is still there for the Next
    // button.
    EXPECT_EQ(runningGame(), g);

    // A first clear: Next leads to the treasure boxes, with the key just won.
    engine::Node* next = button(*win, "through_button_next.png");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->getTag(), GameWinLayer::kNextTag);
    tapOn(*next);
    step(2);
    EXPECT_EQ(logCount("awaid"), 1);
    engine::Scene* scene = director().getRunningScene();
    ASSERT_TRUE(scene && !scene->getChildren().empty());
    auto* boxes = dynamic_cast<GameAwardScene*>(scene->getChildren()[0].get());
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->keyLabel()->getString(), "1");
    // Winning and moving on cost no life: the five from the start are all left.
    EXPECT_EQ(rec.get(record::kLifeCount), 5);
}

TEST_F(ResultDialogsTest, RetryAfterAWinPlaysTheSameLevelForNoLife) {
    GameScene* g = level(2);
    g->GameWin();
    GameWinLayer* win = dialogOver<GameWinLayer>(*g);
    ASSERT_TRUE(win);
    step(60);
    tapOn(*button(*win, "through_button_re.png"));
    step(2);
    ASSERT_TRUE(runningGame());
    // A different scene with the same level index shows that the level was started afresh rather
    // than resumed.
    EXPECT_NE(runningGame(), g);
    EXPECT_EQ(curLevel, 0);
    EXPECT_EQ(rec.get(record::kLifeCount), 2);
}

// One loss: the lives before and after it, and whether the stored reference time is replaced by
// the current one. The name labels the case in the test's output.
struct LossRow {
    const char* name;
    int before;
    int after;
    bool timeStored;
};

// Runs one loss for each row of the table below, using the same fixture as the dialog tests.
class LossSpends : public ResultDialogsTest, public ::testing::WithParamInterface<LossRow> {};

TEST_P(LossSpends, OneLifeAndTheTimeOnlyFromAFullSet) {
    const LossRow& row = GetParam();
    GameScene* g = level(row.before);
    // A date unlike the clock's, so that a time left alone can be told from one written by the
    // loss.
    const LocalTime old{2024, 4, 30, 8, 0, 0};
    rec.transaction([&] { lives::storeReference(old); });
    g->gameOver();
    ASSERT_TRUE(dialogOver<GameOverLayer>(*g));
    EXPECT_EQ(rec.get(record::kLifeCount), row.after);
    // No frame is stepped after the loss, so the stored time can be compared exactly with the
    // clock. From 5 lives the time is replaced; from 4 the old one stays, because a life was
    // already being waited for.
    EXPECT_EQ(lives::storedReference(), row.timeStored ? engine::Clock::localTime() : old);
}

// Covers the full set, a partly used one, the last life, and none left, where the count must stay
// at 0 and not go negative.
INSTANTIATE_TEST_SUITE_P(Cases, LossSpends,
                         ::testing::Values(LossRow{"full_set", 5, 4, true},
                                           LossRow{"four_left", 4, 3, false},
                                           LossRow{"last_life", 1, 0, false},
                                           LossRow{"none_left", 0, 0, false}),
                         testsupport::CaseName{});

TEST_F(ResultDialogsTest, RetryAfterALossStartsTheLevelWithoutAnotherLife) {
    GameScene* g = level(3);
    g->gameOver();
    GameOverLayer* over = dialogOver<GameOverLayer>(*g);
    ASSERT_TRUE(over);
    step(40);
    tapOn(*over->menu()->getChildByTag(ui::kDialogMainButtonTag));
    step(2);
    ASSERT_TRUE(runningGame());
    EXPECT_NE(runningGame(), g);
    // The loss took one of three lives, and the retry takes no second one.
    EXPECT_EQ(rec.get(record::kLifeCount), 2);
    // The retry mark is cleared once the new level runs, so it can't affect a later start.
    EXPECT_FALSE(rec.get(record::kIsRetry));
}

TEST_F(ResultDialogsTest, RetryWithTheLastLifeSpentIsRefused) {
    GameScene* g = level(1);
    lives::saveGameTime();  // the last life was being counted from now
    g->gameOver();
    GameOverLayer* over = dialogOver<GameOverLayer>(*g);
    ASSERT_TRUE(over);
    EXPECT_EQ(rec.get(record::kLifeCount), 0);
    step(40);
    // The loss has already brought the lives to 0, so this tap is refused with the log line and
    // leads to the map instead of a new level.
    tapOn(*over->menu()->getChildByTag(ui::kDialogMainButtonTag));
    step(2);
    EXPECT_EQ(logCount("you have to get more life!!"), 1);
    // The map it leads to offers a life for the frontier level by itself.
    step(60);
    MainMenuLayer* map = runningMap();
    ASSERT_TRUE(map);
    EXPECT_NE(runningGame(), g);
    step(90);
    // The refused retry must not leave its mark behind in the record.
    EXPECT_FALSE(rec.get(record::kIsRetry));
    bool noMoreLives = false;
    for (const auto& child : map->getChildren()) {
        noMoreLives = noMoreLives || dynamic_cast<noMoreLifeLayer*>(child.get());
    }
    EXPECT_TRUE(noMoreLives);
    // The offer alone gives nothing: the count stays at 0 while the layer is open.
    EXPECT_EQ(rec.get(record::kLifeCount), 0);
}

TEST_F(ResultDialogsTest, TheRetrySpringsAfterThePopIn) {
    GameScene* g = level(5);
    g->gameOver();
    GameOverLayer* over = dialogOver<GameOverLayer>(*g);
    ASSERT_TRUE(over);
    engine::Node* retry = over->menu()->getChildByTag(ui::kDialogMainButtonTag);
    // At frame 30 the button is still at its plain size and silent; by frame 45 the spring has
    // begun, with its sound. Changing the timing of the pop-in or the spring moves both checks.
    step(30);
    EXPECT_FLOAT_EQ(retry->getScale(), 1.0f);
    EXPECT_FALSE(played("sounds/buttonEff.mp3"));
    step(15);
    EXPECT_NE(retry->getScale(), 1.0f);
    EXPECT_TRUE(played("sounds/buttonEff.mp3"));
}

}  // namespace
