// The bot's prediction against the game scene itself: on every level, a few seeded shots (some
// the planner's choice, some at random, a few of them special shots) are flown and landed by
// the real scene, and once the landing has settled the scene's board must hold, cell for cell,
// what the bot's flight, snap and landing rules said it would.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "game/play/BoardText.h"
#include "game/play/PlayFieldFixture.h"
#include "play/bot/AutoPlayer.h"
#include "play/bot/ShotPlanner.h"
#include "play/rules/Aim.h"
#include "play/rules/ShotLanding.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"

namespace {

constexpr int kLevelCount = 110;
constexpr int kShotsPerLevel = 4;
constexpr int kFlightFrameLimit = 600;

struct Prediction {
    ShotProbe probe;
    BoardCells board;
    RowCol shotCell;
};

// The board around a landing, for the coverage the comparison must keep.
struct Seen {
    int gold = 0, crystal = 0, liquid = 0, stone = 0, clears = 0, specials = 0;
};

// The bubbles drawn off their cells' centres: a probe of the board takes every bubble where it
// is drawn, so a prediction holds only when there are none.
std::string offCells(const BubbleLayer& board) {
    std::ostringstream out;
    for (const BoardBubble& b : board.boardBubbleList()) {
        const engine::Vec2 home = getPosByRowAndCol(b.cell.row, b.cell.col, 1280);
        if (b.pos.x == home.x && b.pos.y == home.y) continue;
        out << " (" << b.cell.row << "," << b.cell.col << ") at " << b.pos.x << "," << b.pos.y;
    }
    return out.str();
}

std::string differences(const BoardCells& scene, const BoardCells& predicted) {
    std::ostringstream out;
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            if (scene.kindAt(r, c) == predicted.kindAt(r, c)) continue;
            out << " (" << r << "," << c << ") scene " << scene.kindAt(r, c) << " predicted "
                << predicted.kindAt(r, c);
        }
    }
    return out.str();
}

class LandingPredictionTest : public playtest::PlayFieldTest {
  protected:
    bool start(int level) {
        if (!openLevel(level)) return false;
        step();
        game = runningGameScene();
        if (!game) return false;
        director().queueTouch(engine::TouchPhase::Began, {360, 640});  // skips the intro
        step();
        // The board stands still, so no level is lost halfway through its shots.
        game->unschedule(&GameScene::bubbleDownUpdate);
        game->unschedule(&GameScene::checkBubbleLayer);
        return game->getGameState() == GameState::Playing;
    }

    Prediction predict(engine::Vec2 release, BUBBLE_COLOR kind) const {
        const BubbleLayer& board = *game->getBubbleLayer();
        const BoardBubbleList bubbles = board.boardBubbleList();
        Prediction p;
        const engine::Vec2 from = kShootPoint - board.getPosition();
        p.probe = probeShot({from, shotDirection(kShootPoint, release)}, bubbles,
                            board.getBoardCells(), flightFieldFor(720, 1280));
        p.board = board.getBoardCells();
        if (!p.probe.landed) return p;
        const bool hitGold =
            p.probe.hitIndex >= 0 &&
            bubbles[static_cast<std::size_t>(p.probe.hitIndex)].kind == BUBBLE_GOLD;
        p.shotCell = settleShot(p.board, p.probe.target, kind, hitGold).shotCell;
        return p;
    }

    void note(const BoardCells& before, RowCol target, BUBBLE_COLOR kind, Seen& seen) const {
        CellList around;
        GetAround(target.row, target.col, around);
        for (RowCol n : around) {
            const BUBBLE_COLOR k = before.kindAt(n);
            seen.gold += k == BUBBLE_GOLD;
            seen.crystal += k == BUBBLE_CRYSTAL;
            seen.liquid += isLiquid(k);
            seen.stone += k == BUBBLE_STONE;
        }
        seen.specials += isSpecialShot(kind);
    }

    // Fires with the ready bubble made `kind` and steps until the landing has settled: the
    // flight over, the stepwise clear and its fall done, and the landing's ripple back on its
    // cells. The bot and the aim preview wait for the same before they probe: a shot fired
    // into the ripple meets its neighbours where they are drawn at that moment, which no
    // probe of a still board can know.
    void fireAndSettle(engine::Vec2 release, BUBBLE_COLOR kind) {
        game->getReadyBubble()->setBubbleColor(kind);
        director().queueTouch(engine::TouchPhase::Began, release);
        director().queueTouch(engine::TouchPhase::Ended, release);
        step(4);
        for (int i = 0; i < kFlightFrameLimit && (game->isFlying() || !game->isBoardSettled()); ++i)
            step();
        ASSERT_FALSE(game->isFlying());
        ASSERT_TRUE(game->isBoardSettled());
    }

    GameScene* game = nullptr;
};

TEST_F(LandingPredictionTest, TheSceneLandsEveryShotAsTheBotPredicts) {
    const std::vector<engine::Vec2> releases = aimReleasePoints(720, 1280, 0.5f);
    constexpr BUBBLE_COLOR kSpecials[] = {BUBBLE_RAINBOW, BUBBLE_SMALL_BOMB, BUBBLE_BIG_BOMB};
    ShotPlanner planner;
    Seen seen;
    for (int level = 1; level <= kLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(start(level));
        std::mt19937 draw(static_cast<unsigned>(level));
        for (int shot = 1; shot <= kShotsPerLevel; ++shot) {
            if (game->getBubbleLayer()->getBubbleList().empty()) break;
            SCOPED_TRACE("shot " + std::to_string(shot));
            BUBBLE_COLOR kind = game->getReadyBubble()->getBubbleColor();
            if (draw() % 5 == 0) kind = kSpecials[draw() % std::size(kSpecials)];
            const ShotPlan plan = planForScene(*game, planner, PlanOptions{.allowSwap = false});
            const engine::Vec2 release =
                draw() % 2 == 0 && plan.found ? plan.release : releases[draw() % releases.size()];
            ASSERT_EQ(offCells(*game->getBubbleLayer()), "");
            const Prediction predicted = predict(release, kind);
            ASSERT_TRUE(predicted.probe.landed);
            note(game->getBubbleLayer()->getBoardCells(), predicted.probe.target, kind, seen);
            const int before = game->getBubbleLayer()->getBoardCells().occupiedCount();
            engine::Ref<Bubble> fired = game->getReadyBubble();
            fireAndSettle(release, kind);

            const BoardCells& after = game->getBubbleLayer()->getBoardCells();
            seen.clears += after.occupiedCount() < before;
            EXPECT_TRUE(after == predicted.board)
                << "shot of kind " << kind << " at (" << predicted.probe.target.row << ","
                << predicted.probe.target.col << "):" << differences(after, predicted.board);
            EXPECT_EQ((RowCol{fired->getRowIndex(), fired->getColumnIndex()}), predicted.shotCell);
            if (::testing::Test::HasFailure()) return;
        }
    }
    // The comparison is only as good as what it met: gold, crystals, liquids and stones beside
    // landings, clears, and special shots.
    EXPECT_GT(seen.gold, 0);
    EXPECT_GT(seen.crystal, 0);
    EXPECT_GT(seen.liquid, 0);
    EXPECT_GT(seen.stone, 0);
    EXPECT_GT(seen.clears, 0);
    EXPECT_GT(seen.specials, 0);
}

}  // namespace
