// Pictures of the special steps drawn headless: a gold chain flying to the icon and two liquid
// rows repainted. The frames land in PIPPLEFOX_SHOT_DIR when it is set (to look at them), else
// in a scratch folder; the drawn pixels of the repainted rows are checked either way.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/SdlRenderer.h"
#include "game/play/DrawnFixture.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/GridGeometry.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"

namespace {

using playtest::levelPlist;

struct Rgb {
    int r, g, b;
};

class GameSceneSpecialsPictureTest : public playtest::PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        renderer = engine::HeadlessRenderer::create(720, 1280);
        ASSERT_TRUE(renderer);
        director().setRenderer(renderer.get());
        const char* dir = std::getenv("PIPPLEFOX_SHOT_DIR");
        shotDir = dir ? std::filesystem::path(dir) : scratch.path();
    }
    void TearDown() override {
        director().setRenderer(nullptr);
        PlayFieldTest::TearDown();
        renderer.reset();
    }
    GameScene* openBoard(const std::vector<std::vector<std::string>>& rows) {
        writeLevel(1, levelPlist(rows));
        EXPECT_TRUE(openLevel(1));
        step();
        auto* game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        if (game) step(static_cast<int>((game->getBoardRestY() / 1280 + 1.5f) * 60) + 2);
        return game;
    }
    void put(BubbleLayer& board, RowCol cell, BUBBLE_COLOR kind) {
        if (engine::Ref<Bubble> old = board.releaseBubble(cell)) old->removeFromParent();
        board.placeBubble(board.createBubble(kind), cell);
    }
    void shoot(const std::string& name) {
        EXPECT_TRUE(renderer->saveScreenshot((shotDir / name).string())) << name;
    }
    // The drawn colour at the centre of a cell of the board.
    Rgb pixelAt(const BubbleLayer& board, RowCol cell) const {
        const engine::Vec2 p = getPosByRowAndCol(cell.row, cell.col, 1280) + board.getPosition();
        const SDL_Color c = playtest::drawnColourAt(*renderer, p);
        return {c.r, c.g, c.b};
    }

    std::unique_ptr<engine::HeadlessRenderer> renderer;
    testsupport::TempDir scratch;
    std::filesystem::path shotDir;
};

TEST_F(GameSceneSpecialsPictureTest, AGoldChainFliesToTheIcon) {
    // Rows 0 to 9 hang above the screen at the resting height; the action is just below.
    std::vector<std::vector<std::string>> rows(13, std::vector<std::string>(10, "#0"));
    rows[11] = std::vector<std::string>(10, "#1");
    rows[11][4] = rows[12][4] = "#7";
    rows.push_back({"", "", "", "", "#7"});
    GameScene* game = openBoard(rows);
    ASSERT_TRUE(game);
    BubbleLayer* board = game->getBubbleLayer();
    Bubble* shot = game->getReadyBubble();
    board->releaseBubble({11, 5})->removeFromParent();
    board->placeBubble(shot, {11, 5});
    game->setHitBubble(board->getBubbleAt({11, 4}));
    game->getLandingSpecials().sixBubbleAtion(game->getLandingSpecials().findSixBubble(shot));
    const CellList chain = game->getLandingSpecials().findNutBubble(shot);
    ASSERT_EQ(chain.size(), 3u);
    game->getLandingSpecials().clearNutBubble(chain);
    step(24);  // half-way to the icon
    shoot("gold_chain_flying.png");
    EXPECT_EQ(m_nNutCount, 3);
    EXPECT_EQ(shot->getRowIndex(), 13);
}

TEST_F(GameSceneSpecialsPictureTest, TwoLiquidRowsAreRepaintedBlue) {
    std::vector<std::vector<std::string>> rows(10, std::vector<std::string>(10, "#0"));
    for (const char* kind : {"#3", "#4", "#5"}) rows.emplace_back(10, kind);
    GameScene* game = openBoard(rows);
    ASSERT_TRUE(game);
    BubbleLayer* board = game->getBubbleLayer();
    put(*board, {10, 5}, BUBBLE_LIQUID_RED);
    put(*board, {12, 6}, BUBBLE_LIQUID_BLUE);
    Bubble* shot = game->getReadyBubble();
    board->releaseBubble({11, 5})->removeFromParent();
    board->placeBubble(shot, {11, 5});
    step();
    shoot("liquid_before.png");
    const Rgb redBefore = pixelAt(*board, {10, 0});
    const Rgb orangeBefore = pixelAt(*board, {12, 9});

    const CellList liquid = game->getLandingSpecials().findChangeColorBubble(shot);
    game->getLandingSpecials().changeBubbleColour(
        game->getLandingSpecials().findColourfulBubble(liquid));
    step(9);  // 0.15 s: the beams have stretched along the row
    shoot("liquid_flash.png");
    step(30);
    shoot("liquid_repainted.png");
    // The red row and the orange row now show the blue picture.
    const Rgb redRowAfter = pixelAt(*board, {10, 0});
    const Rgb orangeRowAfter = pixelAt(*board, {12, 9});
    EXPECT_GT(redBefore.r, redBefore.b);
    EXPECT_GT(orangeBefore.r, orangeBefore.b);
    EXPECT_GT(redRowAfter.b, redRowAfter.r);
    EXPECT_GT(orangeRowAfter.b, orangeRowAfter.r);
}

}  // namespace
