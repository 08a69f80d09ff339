// The aim preview against the real shot: on every level, random aims are shown by the preview
// while the finger is down, then released and flown by the game scene itself (the board still
// sinking), and the cell the shot snaps into must be the cell the preview outlined. Also what
// the modes draw, and the key that steps through them.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "game/play/DrawnFixture.h"
#include "game/play/GamePlayFixture.h"
#include "game/play/PlayFieldFixture.h"
#include "play/bot/AutoPlayer.h"
#include "play/rules/Aim.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "play/scene/PlayOptions.h"
#include "ui/Services.h"

namespace {

constexpr int kLevelCount = 110;
constexpr int kAimsPerLevel = 20;
constexpr int kPatience = 600;  // frames

class AimPreviewTest : public playtest::Drawn<playtest::PlayFieldTest> {
  protected:
    bool start(int level) {
        if (!openLevel(level)) return false;
        step();
        game = runningGameScene();
        if (!game) return false;
        director().queueTouch(engine::TouchPhase::Began, {360, 640});  // skips the intro
        step();
        // The scene's own ripple, with the cell the shot snapped into noted first.
        GameScene* g = game;
        game->getLandingSteps().set(LandingStep::Ripple, [this, g](Bubble& shot) {
            snapped = {shot.getRowIndex(), shot.getColumnIndex()};
            g->sixBubbleAtion(g->findSixBubble(&shot));
        });
        return game->getGameState() == GameState::Playing;
    }

    // Fired shots leave the state at Shot; the level runs until it is won or lost.
    bool playing() const {
        return game->isLevelRunning() && game->getGameState() != GameState::Lost;
    }

    // Until the cannon may fire into a board at rest (a person aiming sooner sees no preview).
    bool waitForCannon() {
        for (int i = 0; i < kPatience; ++i) {
            if (!playing() || game->getBubbleLayer()->getBubbleList().empty()) return false;
            const Bubble* ready = game->getReadyBubble();
            if (ready && ready->getParent() == game && ready->numberOfRunningActions() == 0 &&
                !game->isFlying() && game->isBoardSettled() &&
                director().getTouchDispatcher().hasHandler(game)) {
                return true;
            }
            step();
        }
        return false;
    }

    // Down somewhere in the aiming area, moved to `aim`, one frame drawn: what the preview shows.
    void aimAt(engine::Vec2 from, engine::Vec2 aim) {
        director().queueTouch(engine::TouchPhase::Began, from);
        step();
        director().queueTouch(engine::TouchPhase::Moved, aim);
        step();
    }

    // Lets go at `aim` and steps until the shot has stopped; false when it never does.
    bool release(engine::Vec2 aim) {
        snapped = {-1, -1};
        director().queueTouch(engine::TouchPhase::Ended, aim);
        step(4);
        for (int i = 0; i < kPatience && game->isFlying(); ++i) step();
        return !game->isFlying();
    }

    GameScene* game = nullptr;
    RowCol snapped{-1, -1};
};

engine::Vec2 randomAim(std::mt19937& draw) {
    // The aiming area, kept below the top bar whose pause button would take the touch.
    std::uniform_real_distribution<float> x(0.0f, 720.0f), y(kDangerLineY + 1.0f, 950.0f);
    return {std::round(x(draw) * 4) / 4, std::round(y(draw) * 4) / 4};
}

TEST_F(AimPreviewTest, EveryShotLandsInTheCellThePreviewOutlined) {
    playOptions().aimPreview = AimPreviewMode::Full;
    constexpr BUBBLE_COLOR kSpecials[] = {BUBBLE_RAINBOW, BUBBLE_SMALL_BOMB, BUBBLE_BIG_BOMB};
    int compared = 0, rebounding = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(start(level));
        std::mt19937 draw(static_cast<unsigned>(level) * 7919u);
        for (int aim = 1; aim <= kAimsPerLevel && waitForCannon(); ++aim) {
            SCOPED_TRACE("aim " + std::to_string(aim));
            if (draw() % 6 == 0)
                game->getReadyBubble()->setBubbleColor(kSpecials[draw() % std::size(kSpecials)]);
            const engine::Vec2 at = randomAim(draw);
            aimAt(randomAim(draw), at);
            const AimPreview* preview = game->getAimPreview();
            ASSERT_NE(preview, nullptr);
            const std::optional<RowCol> outlined = preview->outlinedCell();
            ASSERT_TRUE(outlined) << "no cell outlined aiming at " << at.x << "," << at.y;
            rebounding += preview->path().size() > 2;
            ASSERT_TRUE(release(at));
            if (!playing() && snapped.row < 0) break;  // lost while the shot was in the air
            EXPECT_EQ(snapped, *outlined) << "aimed at " << at.x << "," << at.y;
            ++compared;
            if (::testing::Test::HasFailure()) return;
        }
    }
    // The comparison is only as good as what it met: most aims fired, many off the walls.
    EXPECT_GT(compared, kLevelCount * kAimsPerLevel * 3 / 4);
    EXPECT_GT(rebounding, compared / 4);
}

class AimPreviewModesTest : public playtest::Drawn<playtest::GamePlayTest> {};

// One row of red at the top; aims that turn at the left wall before they land.
TEST_F(AimPreviewModesTest, EachModeDrawsWhatItPromises) {
    play({playtest::row("rrrrrrrrrr")});
    const engine::Vec2 offWall{20, 420};  // far left and low: turns at the wall
    struct Case {
        AimPreviewMode mode;
        bool lineShown;
        bool cellShown;
        bool pathEndsAtTheWall;
    };
    const Case cases[] = {{AimPreviewMode::Off, false, false, false},
                          {AimPreviewMode::FirstBounce, true, false, true},
                          {AimPreviewMode::Full, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(aimPreviewModeName(c.mode));
        playOptions().aimPreview = c.mode;
        director().queueTouch(engine::TouchPhase::Began, offWall);
        step();
        const AimPreview* preview = game->getAimPreview();
        if (!c.lineShown) {
            // Off from the start: the scene never makes the preview at all.
            EXPECT_EQ(preview, nullptr);
        } else {
            ASSERT_NE(preview, nullptr);
            ASSERT_GE(preview->path().size(), 2u);
            EXPECT_EQ(preview->outlinedCell().has_value(), c.cellShown);
            const engine::Vec2 last = preview->path().back();
            EXPECT_EQ(last.x <= kWallClamp + 1.0f, c.pathEndsAtTheWall) << last.x;
        }
        // Let go below the aiming area: nothing is fired and the preview goes away.
        director().queueTouch(engine::TouchPhase::Ended, {360, 100});
        step();
        if (preview) {
            EXPECT_TRUE(game->getAimPreview()->path().empty());
        }
    }
}

// After a shot, the guide and the preview come back at the shot's aim once the next bubble is in
// the cannon, with no touch and no key turning it: a player firing the same way again, by touch
// or by the fire key, sees where the shot goes before it leaves.
TEST_F(AimPreviewModesTest, TheGuideAndThePreviewShowAgainOnceTheNextBubbleIsIn) {
    const engine::Vec2 aim{260, 900};
    for (const char* way : {"touch", "fire key"}) {
        SCOPED_TRACE(way);
        playOptions().aimPreview = AimPreviewMode::Full;
        play({playtest::row("rbrbrbrbrb"), playtest::row("brbrbrbrbr")});
        fire(aim);
        step(2);
        EXPECT_FALSE(game->getAimGuide()->isVisible() && game->getAimGuide()->getOpacity() > 0)
            << "the guide fades out with the release";
        step(30);  // half a second
        const engine::Sprite* guide = game->getAimGuide();
        EXPECT_TRUE(guide->isVisible());
        EXPECT_EQ(guide->getOpacity(), 255);
        EXPECT_FLOAT_EQ(guide->getRotation(), aimAngle(kShootPoint, aim));
        const AimPreview* preview = game->getAimPreview();
        ASSERT_NE(preview, nullptr);
        const std::optional<RowCol> outlined = preview->outlinedCell();
        ASSERT_TRUE(outlined) << "the preview shows the last aim's landing cell";

        game->getReadyBubble()->setBubbleColor(BUBBLE_GREEN);
        shot = game->getReadyBubble();
        if (std::string(way) == "touch") {
            tap(aim);
        } else {
            director().queueKey(engine::KeyEvent{engine::Key::Space});
            step(2);
        }
        step(3);
        for (int i = 0; i < 400 && game->isFlying(); ++i) step();
        EXPECT_EQ(cellOf(shot.get()), *outlined);
    }
}

// A touch while the next bubble moves in aims where it points; the last shot's aim does not come
// back over it.
TEST_F(AimPreviewModesTest, ANewAimIsNotTakenBackByTheLastOne) {
    playOptions().aimPreview = AimPreviewMode::Full;
    play({playtest::row("rbrbrbrbrb")});
    fire({260, 900});
    director().queueTouch(engine::TouchPhase::Began, {500, 700});
    step();
    step(30);  // half a second
    EXPECT_FLOAT_EQ(game->getAimGuide()->getRotation(), aimAngle(kShootPoint, {500, 700}));
    const AimPreview* preview = game->getAimPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_GE(preview->path().size(), 2u);
    const engine::Vec2 towards = preview->path()[1] - kShootPoint;
    EXPECT_GT(towards.x, 0) << "the preview follows the finger, right of the cannon";
}

// The A key steps off -> first-bounce -> full -> off and hands each change on to be saved.
TEST_F(AimPreviewModesTest, TheKeyStepsThroughTheModes) {
    play({playtest::row("rrrrrrrrrr")});
    struct Keeper : PlayOptionsKeeper {
        std::vector<AimPreviewMode> saved;
        void keep(const PlayOptions& o) override { saved.push_back(o.aimPreview); }
    };
    auto keeper = std::make_shared<Keeper>();
    ui::services().provide<PlayOptionsKeeper>(keeper);
    std::vector<AimPreviewMode>& saved = keeper->saved;
    for (int i = 0; i < 3; ++i) {
        director().queueKey(engine::KeyEvent{engine::Key::A});
        step();
    }
    const std::vector<AimPreviewMode> expected = {AimPreviewMode::FirstBounce, AimPreviewMode::Full,
                                                  AimPreviewMode::Off};
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(logCount("play: aim preview full"), 1);
    // Other letters change nothing.
    director().queueKey(engine::KeyEvent{engine::Key::Q});
    step();
    EXPECT_EQ(saved.size(), 3u);
}

}  // namespace
