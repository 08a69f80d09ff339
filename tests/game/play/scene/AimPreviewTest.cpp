// The aim preview against the real shot: on every level, aims taken by touch (steep ones off
// several walls among them) and by the aiming keys are shown by the preview, then let go and
// flown by the game scene itself (the board still sinking), and the cell the shot ends in (after
// following any gold it touched) must be the cell the preview outlined; a board still settling
// shows no cell. Also what the modes draw, the guide's return after a shot, and the key that
// steps through the modes.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "game/play/DrawnFixture.h"
#include "game/play/GamePlayFixture.h"
#include "game/play/PlayFieldFixture.h"
#include "play/bot/AutoPlayer.h"
#include "play/rules/Aim.h"
#include "play/rules/KeyAim.h"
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
    // How an aim is taken and let go.
    enum class Way { Touch, SteepTouch, Keys };

    bool start(int level) {
        if (!openLevel(level)) return false;
        step();
        game = runningGameScene();
        if (!game) return false;
        director().queueTouch(engine::TouchPhase::Began, {360, 640});  // skips the intro
        step();
        // The scene's own steps, with the cell the shot snapped into and the one it rests in
        // once the gold step is over noted first.
        LandingSteps& steps = game->getLandingSteps();
        steps.set(LandingStep::Ripple,
                  [this, ripple = steps.action(LandingStep::Ripple)](Bubble& shot) {
                      snapped = {shot.getRowIndex(), shot.getColumnIndex()};
                      ripple(shot);
                  });
        steps.set(LandingStep::Clear,
                  [this, clear = steps.action(LandingStep::Clear)](Bubble& shot) {
                      rested = {shot.getRowIndex(), shot.getColumnIndex()};
                      clear(shot);
                  });
        return game->getGameState() == GameState::Playing;
    }

    // Fired shots leave the state at Shot; the level runs until it is won or lost.
    bool playing() const {
        return game->isLevelRunning() && game->getGameState() != GameState::Lost;
    }

    // Until the cannon may fire: loaded and taking touches, and with `settled` the board at rest
    // too (a person aiming sooner sees no preview).
    bool waitForCannon(bool settled) {
        for (int i = 0; i < kPatience; ++i) {
            if (!playing() || game->getBubbleLayer()->getBubbleList().empty()) return false;
            const Bubble* ready = game->getReadyBubble();
            if (ready && ready->getParent() == game && ready->numberOfRunningActions() == 0 &&
                !game->isFlying() && (!settled || game->isBoardSettled()) &&
                director().getTouchDispatcher().hasHandler(game)) {
                return true;
            }
            step();
        }
        return false;
    }

    // Takes an aim the given way, one frame drawn after it: what the preview shows. By touch:
    // down somewhere in the aiming area and moved to `at`; by keys: a turn held for a while.
    void takeAim(Way way, engine::Vec2 at, std::mt19937& draw) {
        if (way == Way::Keys) {
            const engine::Key turn = draw() % 2 ? engine::Key::Right : engine::Key::Left;
            director().queueKey(engine::KeyEvent{turn, true});
            step(1 + static_cast<int>(draw() % 40));
            director().queueKey(engine::KeyEvent{turn, false});
            step();
            return;
        }
        director().queueTouch(engine::TouchPhase::Began, randomAim(draw));
        step();
        director().queueTouch(engine::TouchPhase::Moved, at);
        step();
    }

    // Lets go (the finger at `at`, or the fire key) and steps until the shot has stopped; false
    // when it never does.
    bool release(Way way, engine::Vec2 at) {
        snapped = rested = {-1, -1};
        if (way == Way::Keys) {
            director().queueKey(engine::KeyEvent{engine::Key::Space, true});
            step();
            director().queueKey(engine::KeyEvent{engine::Key::Space, false});
        } else {
            director().queueTouch(engine::TouchPhase::Ended, at);
        }
        step(4);
        for (int i = 0; i < kPatience && game->isFlying(); ++i) step();
        return !game->isFlying();
    }

    static engine::Vec2 randomAim(std::mt19937& draw) {
        // The aiming area, kept below the top bar whose pause button would take the touch.
        std::uniform_real_distribution<float> x(0.0f, 720.0f), y(kDangerLineY + 1.0f, 950.0f);
        return {std::round(x(draw) * 4) / 4, std::round(y(draw) * 4) / 4};
    }
    // Any angle the aiming area gives, the steepest included: those come off several walls.
    static engine::Vec2 steepAim(std::mt19937& draw) {
        const float limit = keyAimLimit(kShootPoint, 720);
        std::uniform_real_distribution<float> angle(-limit, limit);
        return keyAimPoint(kShootPoint, angle(draw), 720);
    }

    GameScene* game = nullptr;
    RowCol snapped{-1, -1};
    RowCol rested{-1, -1};
};

TEST_F(AimPreviewTest, EveryShotEndsInTheCellThePreviewOutlined) {
    playOptions().aimPreview = AimPreviewMode::Full;
    constexpr BUBBLE_COLOR kSpecials[] = {BUBBLE_RAINBOW, BUBBLE_SMALL_BOMB, BUBBLE_BIG_BOMB};
    int compared = 0, rebounding = 0, offSeveralWalls = 0, followedGold = 0, byKeys = 0;
    int settling = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(start(level));
        std::mt19937 draw(static_cast<unsigned>(level) * 7919u);
        for (int aim = 1; aim <= kAimsPerLevel; ++aim) {
            SCOPED_TRACE("aim " + std::to_string(aim));
            // Half the aims are taken as soon as the cannon is loaded, while a clear, a fall or
            // a ripple may still be under way.
            if (!waitForCannon(draw() % 2 == 0)) break;
            if (draw() % 6 == 0)
                game->getReadyBubble()->setBubbleColor(kSpecials[draw() % std::size(kSpecials)]);
            const Way way = static_cast<Way>(draw() % 3);
            const engine::Vec2 at = way == Way::SteepTouch ? steepAim(draw) : randomAim(draw);
            takeAim(way, at, draw);
            const AimPreview* preview = game->getAimPreview();
            ASSERT_NE(preview, nullptr);
            const std::optional<RowCol> outlined = preview->outlinedCell();
            const std::size_t corners = preview->path().size();
            if (game->isBoardSettled()) {
                ASSERT_TRUE(outlined) << "no cell outlined aiming at " << at.x << "," << at.y;
            } else {
                ++settling;
                EXPECT_FALSE(outlined) << "a cell outlined on a board still settling";
            }
            ASSERT_TRUE(release(way, at));
            if (rested.row < 0) {
                if (!playing()) break;  // lost while the shot was in the air
                continue;
            }
            if (!outlined) continue;
            const std::string how = way == Way::Keys ? std::string("by keys")
                                                     : "by touch at " + std::to_string(at.x) + "," +
                                                           std::to_string(at.y);
            EXPECT_EQ(rested, *outlined)
                << how << ", " << corners - 2 << " rebound(s), snapped into " << snapped.row << ","
                << snapped.col;
            ++compared;
            rebounding += corners > 2;
            offSeveralWalls += corners > 3;
            followedGold += !(rested == snapped);
            byKeys += way == Way::Keys;
            if (::testing::Test::HasFailure()) return;
        }
    }
    // The comparison is only as good as what it met.
    EXPECT_GT(compared, kLevelCount * kAimsPerLevel / 2);
    EXPECT_GT(rebounding, compared / 4);
    EXPECT_GT(offSeveralWalls, compared / 8);
    EXPECT_GT(followedGold, 20);
    EXPECT_GT(byKeys, compared / 4);
    EXPECT_GT(settling, kLevelCount * 2);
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

// Each of the line's dots is light in a dark rim, so it reads over the pale sky of the first
// levels as over a dark board: a dot of a line straight up from the cannon.
TEST_F(AimPreviewModesTest, TheLinesDotsAreLightInADarkRim) {
    playOptions().aimPreview = AimPreviewMode::Full;
    play({playtest::row("rrrrrrrrrr")});
    director().queueTouch(engine::TouchPhase::Began, {360, 900});
    step();
    // The guide's own dots climb the same line.
    game->getAimGuide()->setVisible(false);
    step();
    const AimPreview* preview = game->getAimPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_GE(preview->path().size(), 2u);
    const engine::Vec2 from = preview->path()[0], to = preview->path()[1];
    EXPECT_NEAR(from.x, to.x, 0.01f) << "straight up";
    const engine::Vec2 dot{from.x, from.y + 24 * 10};  // the tenth dot, over the open board
    auto lightness = [&](engine::Vec2 p) {
        const SDL_Color c = playtest::drawnColourAt(*renderer, p);
        return (c.r + c.g + c.b) / 3;
    };
    EXPECT_GT(lightness(dot), 200) << "the dot's body";
    // The rim, beside the body on both sides.
    EXPECT_LT(lightness({dot.x - 4.5f, dot.y}), 90);
    EXPECT_LT(lightness({dot.x + 4.5f, dot.y}), 90);
    director().queueTouch(engine::TouchPhase::Ended, {360, 100});
    step();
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
