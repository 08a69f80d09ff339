// A level tried out from the level editor, over the real game scene and its dialogs: every way
// the board ends (won and Next, lost and closed, quit from the pause dialog, the back key) goes
// back to the editor with the level's number, the origin the map's again, and nothing of the
// trial is kept: no life spent, no score, stars, gold, key or progress banked, nothing added to
// the player's records. A retry or restart tries the level again for nothing, still a trial.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/StandInEditor.h"
#include "game/play/GamePlayFixture.h"
#include "play/scene/AttemptRecorder.h"
#include "progression/GameOverLayer.h"
#include "progression/GameWinLayer.h"
#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/PauseLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/PlayOrigin.h"

namespace {

constexpr int kLevel = 3;

// The helpers are public: each way to end a trial below is a function of the fixture's.
class TrialPlayTest : public playtest::GamePlayTest {
  public:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
        record::record().writeFirstLaunchValues();
        standins::registerEditor(editor);
    }
    // Level kLevel opened as the editor opens it (or the map, to compare); its intro tapped away.
    GameScene* tryLevel(int lives, ui::PlayOrigin origin = ui::PlayOrigin::Editor) {
        record::PlayerRecord& rec = record::record();
        rec.set(record::kLifeCount, lives);
        lives::saveGameTime();
        writeLevel(kLevel, playtest::levelPlist({playtest::row("rrbb.rrbb.")}));
        ui::setPlayOrigin(origin);
        EXPECT_TRUE(ui::goTo(ui::Screen::Game, kLevel));
        step();
        game = runningGame();
        if (game) tap({360, 800});
        before = kept();
        return game;
    }
    GameScene* runningGame() const {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<GameScene*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    template <class Dialog>
    Dialog* over(engine::Node& parent) const {
        for (const auto& child : parent.getChildren()) {
            if (auto* d = dynamic_cast<Dialog*>(child.get())) return d;
        }
        return nullptr;
    }
    // The menu item of `menu` showing `picture`.
    static engine::Node* buttonShowing(engine::Node& menu, const std::string& picture) {
        for (const auto& item : menu.getChildren()) {
            auto* image = dynamic_cast<engine::MenuItemImage*>(item.get());
            if (image && engine::dumpTree(*image->getNormalImage()).value("image", "") == picture)
                return image;
        }
        return nullptr;
    }
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size s = node->getContentSize();
        tap(node->convertToWorldSpace({s.width / 2, s.height / 2}));
        step(2);
    }
    PauseLayer* pause() {
        game->pauseCallback(nullptr);
        step(90);
        return over<PauseLayer>(*game);
    }
    // What a trial could change in the record, as it stands now.
    static std::vector<int> kept() {
        record::PlayerRecord& rec = record::record();
        return {rec.get(record::kLifeCount),
                rec.get(record::kPassLevel),
                rec.get(record::levelHightScoreKey(kLevel)),
                rec.get(record::levelHightStarKey(kLevel)),
                rec.get(record::kStarTotalCount),
                rec.get(record::kNutTotalCount),
                rec.get(record::kGameKey),
                rec.get(record::kIsNewpassLevel) ? 1 : 0,
                rec.get(record::kShotsFired),
                rec.get(record::kSecondsPlayed)};
    }
    // Nothing of the trial in the record: as it was before the trial, lives as set.
    void expectNothingKept(int lives) const {
        EXPECT_EQ(record::record().get(record::kLifeCount), lives);
        EXPECT_EQ(kept(), before);
    }
    void expectBackInTheEditor() const {
        ASSERT_EQ(editor.count(), 1);
        EXPECT_EQ(editor.arguments[0], kLevel);
        EXPECT_EQ(director().getRunningScene(), editor.last);
        EXPECT_EQ(ui::playOrigin(), ui::PlayOrigin::Map);
    }

    standins::EditorVisits editor;
    std::vector<int> before;
};

struct Ending {
    const char* name;
    std::function<void(TrialPlayTest&, GameScene&)> end;
};

TEST_F(TrialPlayTest, EveryWayATrialEndsGoesBackToTheEditorKeepingNothing) {
    const Ending endings[] = {
        {"won, then Next",
         [](TrialPlayTest& t, GameScene& g) {
             m_nScore = 3000;
             m_nNutCount = 4;
             g.GameWin();
             t.step(60);
             GameWinLayer* win = t.over<GameWinLayer>(g);
             ASSERT_NE(win, nullptr);
             EXPECT_EQ(win->starsEarned(), 3) << "the stars the board earned, shown not kept";
             EXPECT_EQ(win->lastLevelWords(), nullptr);
             t.tapOn(win->menu()->getChildByTag(GameWinLayer::kNextTag));
         }},
        {"lost, then closed",
         [](TrialPlayTest& t, GameScene& g) {
             g.gameOver();
             t.step(40);
             GameOverLayer* lost = t.over<GameOverLayer>(g);
             ASSERT_NE(lost, nullptr);
             t.tapOn(buttonShowing(*lost->menu(), "button_close.png"));
         }},
        {"quit from the pause dialog",
         [](TrialPlayTest& t, GameScene&) {
             PauseLayer* p = t.pause();
             ASSERT_NE(p, nullptr);
             EXPECT_FALSE(PauseLayer::costsALife());
             t.tapOn(p->box()
                         ->getChildByTag(PauseLayer::kMenuTag)
                         ->getChildByTag(PauseLayer::kQuitTag));
         }},
        {"the back key on the board",
         [](TrialPlayTest& t, GameScene&) {
             director().queueBackKey();
             t.step(2);
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        editor = {};
        record::record().writeFirstLaunchValues();
        GameScene* g = tryLevel(5);
        ASSERT_NE(g, nullptr);
        ending.end(*this, *g);
        step();
        expectBackInTheEditor();
        expectNothingKept(5);
    }
}

// Retry after a lost trial and restart from its pause dialog need no life, even with none left,
// and the level tried again is still a trial.
TEST_F(TrialPlayTest, ATrialIsTriedAgainForNoLife) {
    GameScene* g = tryLevel(0);
    ASSERT_NE(g, nullptr);
    g->gameOver();
    step(40);
    tapOn(over<GameOverLayer>(*g)->menu()->getChildByTag(ui::kDialogMainButtonTag));
    GameScene* again = runningGame();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, g);
    EXPECT_EQ(ui::playOrigin(), ui::PlayOrigin::Editor);
    EXPECT_EQ(logCount("you have to get more life!!"), 0);

    game = again;
    tap({360, 800});
    PauseLayer* p = pause();
    ASSERT_NE(p, nullptr);
    tapOn(p->box()->getChildByTag(PauseLayer::kMenuTag)->getChildByTag(PauseLayer::kRestartTag));
    GameScene* third = runningGame();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, again);
    EXPECT_EQ(editor.count(), 0);
    expectNothingKept(0);
}

// An editor that cannot be made: Next says so and leaves the player on the dialog, still in the
// trial, so a later editor is still gone back to.
TEST_F(TrialPlayTest, WithoutAnEditorThePlayerStaysAndTheTrialGoesOn) {
    ui::screens() = ui::ScreenRegistry();
    ui::screens().add(ui::Screen::Game, makeLevelScene);
    ui::dialogs() = ui::DialogRegistry();
    shell::registerScreens();
    ui::screens().add(ui::Screen::Editor, [](int) { return engine::Ref<engine::Scene>(); });
    GameScene* g = tryLevel(5);
    ASSERT_NE(g, nullptr);
    m_nScore = 1000;
    g->GameWin();
    step(60);
    tapOn(over<GameWinLayer>(*g)->menu()->getChildByTag(GameWinLayer::kNextTag));
    EXPECT_EQ(runningGame(), g);
    EXPECT_EQ(logCount("screens: [editor 3] could not be made"), 1);
    EXPECT_EQ(ui::playOrigin(), ui::PlayOrigin::Editor);
}

// A trial's replay would push out the player's own last attempt at the level: none is kept.
TEST_F(TrialPlayTest, NoReplayIsKeptOfATrial) {
    testsupport::TempDir folder;
    replays::keepIn(folder.path().string(), "test");
    struct Case {
        ui::PlayOrigin origin;
        bool kept;
    };
    for (const Case c : {Case{ui::PlayOrigin::Editor, false}, Case{ui::PlayOrigin::Map, true}}) {
        GameScene* g = tryLevel(5, c.origin);
        ASSERT_NE(g, nullptr);
        g->gameOver();
        step(2);
        EXPECT_EQ(std::filesystem::exists(folder.path() / "level-3-last.replay"), c.kept);
    }
    EXPECT_EQ(logCount("replay: [level 3] not kept: a trial from the editor"), 1);
}

// The same board from the map is banked and spent as ever: a trial's rules are the trial's.
TEST_F(TrialPlayTest, FromTheMapTheSameLossSpendsALife) {
    GameScene* g = tryLevel(5, ui::PlayOrigin::Map);
    ASSERT_NE(g, nullptr);
    g->gameOver();
    EXPECT_EQ(record::record().get(record::kLifeCount), 4);
}

}  // namespace
