// The pictures a level's play start shows are preloaded as its scene opens, so the frame where
// play starts decodes none of them itself: every picture decoded from the end of the scene's
// first frame to play start came from that preload, and every picture preloaded was shown, since
// a preload nobody asks for is held for good. Levels with each background, a record whose
// boosters are all locked, one that unlocks a booster now, one with all unlocked, and the hint
// button shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/scene/TextureCache.h"
#include "game/play/PlayFieldFixture.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "play/scene/PlayOptions.h"
#include "record/PlayerRecord.h"
#include "shell/ScreenSetup.h"
#include "ui/DialogFrame.h"

namespace {

struct Case {
    const char* name;
    int level;
    int passLevel;     // the first level not yet passed, 0-based
    bool allUnlocked;  // every booster unlocked in the record
    bool hintButton;
};

const Case kCases[] = {
    {"FirstLevelEveryBoosterLocked", 1, 0, false, false},
    {"UnlocksTheRainbowNow", 3, 2, false, false},
    {"SecondBackgroundWithTheHintButton", 40, 39, false, true},
    {"ThirdBackgroundEveryBoosterUnlocked", 80, 79, true, false},
    {"LastLevel", 110, 109, true, true},
};

class PlayStartPicturesTest : public playtest::PlayFieldTest,
                              public ::testing::WithParamInterface<Case> {};

TEST_P(PlayStartPicturesTest, PlayStartDecodesOnlyPreloadedPicturesAndShowsEveryOne) {
    const Case& c = GetParam();
    shell::registerScreens();
    record::record().set(record::kPassLevel, c.passLevel);
    for (int booster = 1; booster <= record::kBoosterCount; ++booster) {
        record::record().set(record::bombItemEnableKey(booster), c.allUnlocked);
    }
    playOptions().hints = c.hintButton;
    playOptions().hintButton = c.hintButton;

    ASSERT_TRUE(openLevel(c.level));
    step();  // the scene opens and draws its first frame
    auto* game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
    ASSERT_TRUE(game);
    ASSERT_EQ(game->getGameState(), GameState::Intro);
    std::vector<std::string> decodedHere;
    int preloadedDecodes = 0;
    engine::TextureCache::instance().setDecodeWatcher([&](const std::string& name, bool preloaded) {
        if (!preloaded) decodedHere.push_back(name);
        preloadedDecodes += preloaded;
    });
    while (game->getGameState() == GameState::Intro) step();
    step();  // the frame play starts in is drawn

    EXPECT_TRUE(decodedHere.empty())
        << "decoded at play start without a preload: " << testing::PrintToString(decodedHere);
    EXPECT_GT(preloadedDecodes, 0);
    for (const std::string& picture : GameScene::picturesShownAtPlayStart()) {
        EXPECT_TRUE(engine::TextureCache::instance().getTextureForKey(picture))
            << picture << " is preloaded but play start never shows it";
    }
}

using LevelDialogPicturesTest = playtest::PlayFieldTest;

// The pause dialog opened over a level: its backdrop and box were decoded beforehand, the
// first time from the level's preload, the next time, in a level opened while the last level's
// dialog still stood, from the pictures that level held.
TEST_F(LevelDialogPicturesTest, TheFirstDialogOfALevelDecodesNoneOfItsBigPictures) {
    shell::registerScreens();
    std::vector<std::string> decodedHere;
    engine::TextureCache::instance().setDecodeWatcher([&](const std::string& name, bool preloaded) {
        if (!preloaded) decodedHere.push_back(name);
    });
    const std::vector<std::string> big = ui::DialogFrame::levelDialogPictures();
    ASSERT_EQ(big.size(), 2u) << "the backdrop and the one box of the pause and result dialogs";
    for (int level : {1, 2}) {
        ASSERT_TRUE(openLevel(level));
        step();
        auto* game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        ASSERT_TRUE(game);
        while (game->getGameState() == GameState::Intro) step();
        decodedHere.clear();
        game->pauseCallback(nullptr);
        step(2);
        for (const std::string& picture : big) {
            EXPECT_TRUE(engine::TextureCache::instance().getTextureForKey(picture)) << picture;
            EXPECT_EQ(std::count(decodedHere.begin(), decodedHere.end(), picture), 0)
                << "level " << level << " decoded " << picture << " as its dialog opened";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayStartPicturesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
