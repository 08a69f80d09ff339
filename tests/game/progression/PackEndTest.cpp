// The end of a level pack over the real game scene and screens: winning its last level says so in
// the level-complete dialog, whose Next leads to the pack-complete screen (the pack's name, its
// stars out of 3 for each level, its best scores added up) and from there to the pack's map or,
// by the back key, the title; any other level's Next leads on as ever; and no level past the
// pack's last opens.
#include <gtest/gtest.h>

#include "engine/media/Label.h"
#include "game/play/GamePlayFixture.h"
#include "progression/GameAwardScene.h"
#include "progression/GameWinLayer.h"
#include "progression/MainMenuLayer.h"
#include "progression/PackCompleteLayer.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "shell/MainCoverLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/LevelSet.h"

namespace {

ui::LevelSet packOf(int count) {
    return {.count = count, .name = "Woods of Wren", .author = "Ada", .pack = true};
}

class PackEndTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
        record::record().writeFirstLaunchValues();
    }
    // Level `number`'s board of two pairs, started; the scene the player sees.
    GameScene* playLevel(int number) {
        writeLevel(number, playtest::levelPlist({playtest::row("rrbb.rrbb.")}));
        EXPECT_TRUE(openLevel(number));
        step();
        game = running<GameScene>();
        if (game) tap({360, 800});
        return game;
    }
    template <class Screen>
    Screen* running() const {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty()
                   ? dynamic_cast<Screen*>(scene->getChildren()[0].get())
                   : nullptr;
    }
    GameWinLayer* win(int score) {
        m_nScore = score;
        game->GameWin();
        GameWinLayer* dialog = nullptr;
        for (const auto& child : game->getChildren()) {
            if (auto* d = dynamic_cast<GameWinLayer*>(child.get())) dialog = d;
        }
        step(60);
        return dialog;
    }
    void pressNext(GameWinLayer& dialog) {
        engine::Node* next = dialog.menu()->getChildByTag(GameWinLayer::kNextTag);
        const engine::Size s = next->getContentSize();
        tap(next->convertToWorldSpace({s.width / 2, s.height / 2}));
        step(2);
    }
};

TEST_F(PackEndTest, WinningThePacksLastLevelEndsOnThePackCompleteScreen) {
    ui::setLevelSet(packOf(5));
    record::PlayerRecord& rec = record::record();
    rec.set(record::kPassLevel, 4);
    for (int level = 1; level <= 4; ++level) {
        rec.set(record::levelHightScoreKey(level), 1000 * level);
        rec.set(record::levelHightStarKey(level), 2);
    }
    ASSERT_TRUE(playLevel(5));
    GameWinLayer* dialog = win(2880);
    ASSERT_TRUE(dialog);
    ASSERT_NE(dialog->lastLevelWords(), nullptr);
    EXPECT_EQ(dialog->lastLevelWords()->getString(), GameWinLayer::kLastLevelWords);
    pressNext(*dialog);
    PackCompleteLayer* end = running<PackCompleteLayer>();
    ASSERT_TRUE(end) << "not on into a level of the game's own";
    EXPECT_EQ(end->nameLabel()->getString(), "Woods of Wren");
    EXPECT_EQ(end->starsLabel()->getString(), "11 / 15");
    EXPECT_EQ(end->scoreLabel()->getString(), std::to_string(1000 + 2000 + 3000 + 4000 + 2880));
    EXPECT_EQ(logCount("awaid"), 0);

    // Its button leads to the pack's map, every level passed.
    step(30);
    ASSERT_EQ(end->mapButton(), end->focusedButton());
    director().queueKey({engine::Key::Return});
    step(3);
    MainMenuLayer* map = running<MainMenuLayer>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->levelCount(), 5);
    EXPECT_EQ(map->frontier(), 5);
}

TEST_F(PackEndTest, TheBackKeyOnThePackCompleteScreenLeadsToTheTitle) {
    ui::setLevelSet(packOf(1));
    ASSERT_TRUE(ui::goTo(ui::Screen::PackComplete));
    step();
    ASSERT_TRUE(running<PackCompleteLayer>());
    EXPECT_EQ(running<PackCompleteLayer>()->starsLabel()->getString(), "0 / 3");
    director().queueBackKey();
    step(2);
    EXPECT_TRUE(running<MainCoverLayer>());
}

// Any other level leads on as the game's levels do, and so does the game's own last level.
TEST_F(PackEndTest, OtherLevelsNextLeadsOnAsEver) {
    struct Case {
        ui::LevelSet levels;
        int level;
    };
    for (const Case& c : {Case{packOf(5), 3}, Case{ui::gameLevels(), 110}}) {
        SCOPED_TRACE(c.level);
        ui::setLevelSet(c.levels);
        record::record().set(record::kPassLevel, c.level - 1);
        ASSERT_TRUE(playLevel(c.level));
        GameWinLayer* dialog = win(2000);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->lastLevelWords(), nullptr);
        pressNext(*dialog);
        EXPECT_FALSE(running<PackCompleteLayer>());
        EXPECT_TRUE(running<GameAwardScene>()) << "a first clear's key";
    }
}

TEST_F(PackEndTest, NoLevelPastThePacksLastOpens) {
    ui::setLevelSet(packOf(5));
    EXPECT_FALSE(ui::goTo(ui::Screen::Game, 6));
    EXPECT_EQ(logCount("game: [level 6] the pack ends at level 5"), 1);
    ui::setLevelSet(ui::gameLevels());
    EXPECT_TRUE(ui::goTo(ui::Screen::Game, 6)) << "the game's own level 6";
}

}  // namespace
