// The cannon on its own, on a level-1 board in a running scene: the queue it loads, the
// waiting bubble moving in after a shot (drawn again when its colour has left the board), and
// the swap, which shows a bubble still growing in whole.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/Aim.h"
#include "play/scene/BubbleLayer.h"
#include "play/scene/Cannon.h"

namespace {

class CannonTest : public playtest::PlayFieldTest {
  protected:
    // A red and blue board and a loaded cannon on the layer above it.
    void standUp() {
        writeLevel(1, playtest::levelPlist({{"#3", "#2", "#3", "#2"}}));
        board = BubbleLayer::create();
        ASSERT_TRUE(board);
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        layer->addChild(board);
        director().runWithScene(scene);
        step();
        cannon = std::make_unique<Cannon>(*layer);
        ASSERT_TRUE(cannon->build());
        ASSERT_TRUE(cannon->loadQueue(*board));
    }
    bool onBoard(const Bubble* b) const { return board->isHaveColor(b->getBubbleColor()); }
    void expectAtRest(const Bubble* ready, const Bubble* waiting) const {
        EXPECT_EQ(cannon->ready().get(), ready);
        EXPECT_EQ(cannon->waiting().get(), waiting);
        EXPECT_EQ(ready->getPosition(), kShootPoint);
        EXPECT_EQ(waiting->getPosition(), kWaitPoint);
        for (const Bubble* b : {ready, waiting}) {
            EXPECT_EQ(b->getParent(), layer.get());
            EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
            EXPECT_EQ(b->getOpacity(), 255);
        }
    }

    engine::Ref<engine::Layer> layer;
    engine::Ref<BubbleLayer> board;
    std::unique_ptr<Cannon> cannon;
};

TEST_F(CannonTest, LoadsTwoBubblesOfTheBoardsColoursAndMovesTheWaitingOneIn) {
    standUp();
    Bubble* ready = cannon->ready().get();
    Bubble* waiting = cannon->waiting().get();
    ASSERT_TRUE(ready && waiting);
    EXPECT_TRUE(onBoard(ready) && onBoard(waiting));
    expectAtRest(ready, waiting);

    cannon->advance(*board);
    Bubble* next = cannon->waiting().get();
    ASSERT_NE(next, waiting);
    EXPECT_TRUE(onBoard(next));
    EXPECT_FLOAT_EQ(next->getScale(), 0.0f);  // grows in
    step(30);
    expectAtRest(waiting, next);
}

TEST_F(CannonTest, AWaitingColourGoneFromTheBoardIsDrawnAgainBeforeItMovesIn) {
    standUp();
    engine::Ref<Bubble> stale = cannon->waiting();
    stale->setBubbleColor(BUBBLE_GREEN);  // no green on the board
    cannon->advance(*board);
    EXPECT_NE(cannon->ready(), stale);
    EXPECT_EQ(stale->getParent(), nullptr);
    EXPECT_TRUE(onBoard(cannon->ready().get()));
    EXPECT_EQ(logCount("huan"), 1);
    step(30);
    expectAtRest(cannon->ready().get(), cannon->waiting().get());
}

TEST_F(CannonTest, SwapExchangesTheBubblesAndShowsAGrowingOneWhole) {
    standUp();
    cannon->advance(*board);  // the new waiting bubble starts growing in
    Bubble* ready = cannon->ready().get();
    Bubble* waiting = cannon->waiting().get();
    ASSERT_LT(waiting->getScale(), 1.0f);
    cannon->swap();
    step(30);
    expectAtRest(waiting, ready);
    cannon->swap();
    step(30);
    expectAtRest(ready, waiting);
}

}  // namespace
