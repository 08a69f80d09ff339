// The board's bookkeeping through real play: after every frame of a long series of shots on a
// board holding gold, crystals, liquids and stones, the cell array, the bubble list, the kind
// grid and the board's children agree for every cell, and every bubble that left the board is
// on its way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/media/ParticleSystem.h"
#include "game/play/PlayFieldFixture.h"
#include "play/bot/ShotPlanner.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"

namespace {

class BoardInvariantTest : public playtest::PlayFieldTest {
  protected:
    // Level 1 from full plain rows, the intro skipped, the descent off (a clear lifts the board
    // and lets it sink again).
    GameScene* play(int rows) {
        std::vector<std::vector<std::string>> cells;
        for (int r = 0; r < rows; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 10; ++c) row.push_back("#" + std::to_string((r * 3 + c / 2) % 4));
            cells.push_back(row);
        }
        writeLevel(1, playtest::levelPlist(cells));
        EXPECT_TRUE(openLevel(1));
        step();
        game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        tap({360, 800});
        game->unschedule(&GameScene::bubbleDownUpdate);
        game->unschedule(&GameScene::checkBubbleLayer);
        board = game->getBubbleLayer();
        return game;
    }
    void tap(engine::Vec2 p) {
        director().queueTouch(engine::TouchPhase::Began, p);
        step();
        director().queueTouch(engine::TouchPhase::Ended, p);
        step();
    }
    void put(RowCol cell, BUBBLE_COLOR kind) {
        if (engine::Ref<Bubble> old = board->releaseBubble(cell)) old->removeFromParent();
        board->placeBubble(board->createBubble(kind), cell);
    }

    // The board's bookkeeping, cell by cell; the first broken rule is reported with its cell.
    void expectInStep(const std::string& when) {
        SCOPED_TRACE(when);
        std::set<const Bubble*> listed;
        for (const engine::Ref<Bubble>& b : board->getBubbleList()) {
            const RowCol cell{b->getRowIndex(), b->getColumnIndex()};
            ASSERT_TRUE(listed.insert(b.get()).second)
                << "listed twice " << cell.row << "," << cell.col;
            ASSERT_EQ(board->getBubbleAt(cell), b.get())
                << "listed but not in its cell " << cell.row << "," << cell.col;
            ASSERT_EQ(b->getParent(), board) << "listed but not on the board";
        }
        for (int r = 0; r < kGridRows; ++r) {
            for (int c = 0; c < kGridCols; ++c) {
                const Bubble* b = board->getBubbleAt({r, c});
                const BUBBLE_COLOR kind = board->getBoardCells().kindAt(r, c);
                if (!b) {
                    ASSERT_EQ(kind, BUBBLE_NONE) << "kind without a bubble at " << r << "," << c;
                    continue;
                }
                ASSERT_EQ(kind, b->getBubbleColor()) << "kind grid wrong at " << r << "," << c;
                ASSERT_TRUE(listed.count(b)) << "in a cell but not listed at " << r << "," << c;
                ASSERT_EQ(b->getRowIndex(), r);
                ASSERT_EQ(b->getColumnIndex(), c);
            }
        }
        // A bubble child that is off the list is fading or falling away, never left behind;
        // the shot in flight is the one exception.
        for (const auto& child : board->getChildren()) {
            const auto* b = dynamic_cast<const Bubble*>(child.get());
            if (!b || listed.count(b) || b == game->getReadyBubble()) continue;
            ASSERT_GT(b->numberOfRunningActions(), 0u)
                << "a bubble left on the board off the list, kind " << b->getBubbleColor();
        }
    }

    // Two shots in three are the bot's best, so groups clear, gold is collected and whole
    // parts fall; the third sweeps the board left and right into the neighbour search.
    engine::Vec2 aimFor(int i) {
        if (botShots && i % 3 != 2) {
            PlanOptions options;
            options.allowSwap = false;
            const ShotPlan plan = planShot(board->getBoardCells(), board->boardBubbleList(),
                                           game->getReadyBubble()->getBubbleColor(),
                                           game->getWaitBubble()->getBubbleColor(),
                                           board->getPositionY(), 720, 1280, options);
            if (plan.found) return plan.release;
        }
        return {40 + static_cast<float>((i * 137) % 640), 700 + static_cast<float>((i * 71) % 500)};
    }

    // The kind each shot is given before it leaves; BUBBLE_NONE keeps the cannon's own.
    BUBBLE_COLOR shotKind(int i) const {
        if (specialShots.empty()) return BUBBLE_NONE;
        return specialShots[static_cast<std::size_t>(i) % specialShots.size()];
    }

    // Shots, each followed frame by frame, until the level is won or lost; then the end of the
    // level is followed too. True when it was won.
    bool playAndCheck() {
        for (int i = 0;
             i < 80 && game->getGameState() != GameState::Lost && !board->getBubbleList().empty();
             ++i) {
            // The line bomb goes up the middle, through the bubbles on the screen.
            const engine::Vec2 aim =
                shotKind(i) == BUBBLE_IRON
                    ? engine::Vec2{300 + static_cast<float>(i * 37 % 120), 1000}
                    : aimFor(i);
            if (shotKind(i) != BUBBLE_NONE) game->getReadyBubble()->setBubbleColor(shotKind(i));
            tap(aim);
            for (int f = 0; f < 40; ++f) {
                step();
                expectInStep("shot " + std::to_string(i) + " frame " + std::to_string(f));
                if (HasFatalFailure()) return false;
            }
            ++shots;
        }
        for (int f = 0; f < 600; ++f) {
            step();
            expectInStep("after the end, frame " + std::to_string(f));
            if (HasFatalFailure()) return false;
        }
        EXPECT_GT(shots, 10);
        // Ten seconds after the end nothing burns on: no effect outlives its bubble.
        EXPECT_EQ(effectsOffTheBoard(*director().getRunningScene()), 0);
        return game->getGameState() != GameState::Lost && board->getBubbleList().empty();
    }

    // Particle effects anywhere in the tree except on a bubble still on the board.
    int effectsOffTheBoard(const engine::Node& node) const {
        int n = 0;
        for (const auto& child : node.getChildren()) {
            if (dynamic_cast<const engine::ParticleSystem*>(child.get())) {
                const auto* on = dynamic_cast<const Bubble*>(&node);
                const auto& list = board->getBubbleList();
                n += !on || std::find(list.begin(), list.end(), on) == list.end();
            }
            n += effectsOffTheBoard(*child);
        }
        return n;
    }

    GameScene* game = nullptr;
    BubbleLayer* board = nullptr;
    int shots = 0;
    bool botShots = true;
    std::vector<BUBBLE_COLOR> specialShots;
};

TEST_F(BoardInvariantTest, CellsListKindsAndChildrenStayInStepThroughEveryStepOfPlay) {
    play(8);
    // Every kind that moves or changes the board by itself, among the plain rows.
    const struct {
        RowCol cell;
        BUBBLE_COLOR kind;
    } specials[] = {
        {{7, 1}, BUBBLE_GOLD},          {{7, 2}, BUBBLE_GOLD},        {{6, 2}, BUBBLE_GOLD},
        {{7, 5}, BUBBLE_CRYSTAL},       {{5, 8}, BUBBLE_CRYSTAL},     {{7, 8}, BUBBLE_LIQUID_GREEN},
        {{6, 4}, BUBBLE_LIQUID_RED},    {{4, 0}, BUBBLE_LIQUID_BLUE}, {{7, 3}, BUBBLE_STONE},
        {{3, 6}, BUBBLE_STONE},         {{7, 9}, BUBBLE_CRYSTAL},     {{2, 3}, BUBBLE_GOLD},
        {{7, 0}, BUBBLE_LIQUID_YELLOW}, {{6, 7}, BUBBLE_GOLD}};
    for (const auto& s : specials) put(s.cell, s.kind);
    expectInStep("set-up");
    EXPECT_TRUE(playAndCheck());
}

TEST_F(BoardInvariantTest, RealLevelsWithRandomSpecialsStayInStepToTheirEnd) {
    // From level 6 on the board gets liquids, crystals and stones at random.
    // Played well, the levels are won. Shot blindly with stones, which match nothing, level 6
    // only grows until it reaches the line, is lost, and its board runs down.
    for (auto [level, bot] : {std::pair{6, true}, {23, true}, {6, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << level << (bot ? " bot" : " blind"));
        shots = 0;
        botShots = bot;
        specialShots = bot ? std::vector<BUBBLE_COLOR>{} : std::vector<BUBBLE_COLOR>{BUBBLE_STONE};
        // The same clock each time, so each board and its shots are the same whatever ran
        // before it.
        engine::Clock::setLocalTime(2024, 5, 1, 12, 0, 0);
        ASSERT_TRUE(openLevel(level));
        step();
        game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        tap({360, 800});
        board = game->getBubbleLayer();
        expectInStep("set-up");
        EXPECT_EQ(playAndCheck(), bot);
    }
}

TEST_F(BoardInvariantTest, SpecialShotsKeepTheBoardInStepToo) {
    // The bombs, the rainbow and the line bomb fired in turn with ordinary shots between them.
    play(14);
    put({13, 4}, BUBBLE_GOLD);
    put({12, 6}, BUBBLE_CRYSTAL);
    put({13, 7}, BUBBLE_LIQUID_ORANGE);
    put({11, 2}, BUBBLE_STONE);
    specialShots = {BUBBLE_SMALL_BOMB, BUBBLE_NONE, BUBBLE_RAINBOW, BUBBLE_BIG_BOMB,
                    BUBBLE_NONE,       BUBBLE_IRON, BUBBLE_NONE};
    playAndCheck();
    EXPECT_GE(logCount("boom"), 1);  // the line bomb went through bubbles
}

}  // namespace
