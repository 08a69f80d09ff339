// The board against the danger line, without a game scene: the lowest bubble and its gap, the
// catch-up pull of a board hanging too high, the loss test, and the loss animation taking the
// rows from the lowest up to row 0.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/play/PlayFieldFixture.h"
#include "play/scene/BoardDescent.h"
#include "play/scene/BubbleLayer.h"

namespace {

class BoardDescentTest : public playtest::PlayFieldTest {
  protected:
    // Three rows, the lowest holding one bubble in column 4, under a built danger line.
    void standUp(float boardY) {
        writeLevel(1, playtest::levelPlist(
                          {{"#3", "#2", "#3"}, {"#2", "#3"}, {"#-1", "#-1", "#-1", "#-1", "#1"}}));
        ASSERT_TRUE(
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile("battleSundries.plist"));
        board = BubbleLayer::create();
        ASSERT_TRUE(board);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        layer->addChild(board);
        director().runWithScene(scene);
        step();
        ASSERT_TRUE(descent.buildLine(*layer));
        board->setPositionY(boardY);
    }
    float gapOf(RowCol cell) const {
        return bubbleGap(board->getBubbleAt(cell)->getPositionY(), board->getPositionY(),
                         descent.dangerLine());
    }

    engine::Ref<engine::Layer> layer;
    engine::Ref<BubbleLayer> board;
    BoardDescent descent;
};

TEST_F(BoardDescentTest, TheLowestBubbleDecidesThePullAndTheLoss) {
    struct Case {
        float boardY;
        bool pulled;
        bool lost;
    };
    // At 384 the lowest bubble hangs far above the line and is pulled; around the line's
    // height it is within reach and stays; below the line the level is lost.
    for (const Case c :
         {Case{384, true, false}, Case{-300, false, false}, Case{-800, false, true}}) {
        SCOPED_TRACE(c.boardY);
        standUp(c.boardY);
        ASSERT_EQ(descent.lowestBubble(*board), board->getBubbleAt({2, 4}));
        EXPECT_FLOAT_EQ(descent.lowestGap(), gapOf({2, 4}));
        const float drop = descent.catchUpDrop(*board);
        EXPECT_EQ(drop > 0, c.pulled) << drop;
        if (c.pulled) {
            EXPECT_LE(gapOf({2, 4}) - drop, kCatchUpGap);
        }
        EXPECT_EQ(descent.reachedLine(*board), c.lost);
    }
}

TEST_F(BoardDescentTest, AfterALossTheRowsDropFromTheLowestUp) {
    standUp(-800);
    descent.startLossDrop(*board);
    ASSERT_EQ(descent.rowCursor(), 2);
    for (int row = 2; row >= 0; --row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(descent.dropNextRow(*board));
        for (int col = 0; col < kGridCols; ++col) {
            const Bubble* b = board->getBubbleAt({row, col});
            if (b) {
                EXPECT_GT(b->numberOfRunningActions(), 0u) << col;
            }
        }
        if (row > 0) {
            EXPECT_EQ(board->getBubbleAt({row - 1, 0})->numberOfRunningActions(), 0u);
        }
    }
    EXPECT_FALSE(descent.dropNextRow(*board));
    step(120);
    for (const engine::Ref<Bubble>& b : board->getBubbleList()) EXPECT_EQ(b->getOpacity(), 0);
}

}  // namespace
