// The board's effects on their own, on a small board in a running scene without a game scene:
// the ripple's way out from the shot and back, the repaint and the crystals' growth with the
// kinds they refuse, and the flying gold with and without an icon on a bar to fly to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/GridGeometry.h"
#include "play/scene/BoardEffects.h"
#include "play/scene/BubbleLayer.h"

namespace {

using Kinds = std::map<std::pair<int, int>, BUBBLE_COLOR>;

class BoardEffectsTest : public playtest::PlayFieldTest {
  protected:
    // Row 0 blue; row 1 red, a crystal (put by hand: level files hold none), red, nothing and
    // red; the rows below empty.
    void SetUp() override {
        PlayFieldTest::SetUp();
        writeLevel(1, playtest::levelPlist(
                          {std::vector<std::string>(10, "#2"), {"#3", "#3", "#3", "#-1", "#3"}}));
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        director().runWithScene(scene);
        step();
        effects = std::make_unique<BoardEffects>(*layer);
        freshBoard();
    }
    void freshBoard() {
        if (board) board->removeFromParent();
        board = BubbleLayer::create();
        ASSERT_TRUE(board);
        layer->addChild(board);
        board->releaseBubble({1, 1})->removeFromParent();
        board->placeBubble(board->createBubble(BUBBLE_CRYSTAL), {1, 1});
    }
    Kinds kinds() const {
        Kinds out;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 10; ++c)
                if (board->getBoardCells().isOccupied({r, c}))
                    out[{r, c}] = board->getBoardCells().kindAt({r, c});
        return out;
    }
    static engine::Vec2 centre(RowCol c) { return getPosByRowAndCol(c.row, c.col, 1280); }

    engine::Ref<engine::Layer> layer;
    engine::Ref<BubbleLayer> board;
    std::unique_ptr<BoardEffects> effects;
};

TEST_F(BoardEffectsTest, TheRippleMovesEachBubbleStraightAwayFromTheShotAndBackHome) {
    const RowCol shot{1, 2};
    const CellList cells{shot, {1, 0}, {0, 5}, {1, 3}};  // (1, 3) is empty
    effects->ripple(*board, cells, centre(shot));
    step(12);  // 0.2 s: the way out is done
    int moved = 0;
    for (RowCol c : cells) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const Bubble* b = board->getBubbleAt(c);
        if (!b) continue;
        ++moved;
        const engine::Vec2 moved = b->getPosition() - centre(c);
        EXPECT_NEAR(std::hypot(moved.x, moved.y), 8, 0.8);
        // The shot itself leans right; every other bubble along the line from the shot.
        const engine::Vec2 way = c == shot ? engine::Vec2{1, 0} : centre(c) - centre(shot);
        EXPECT_NEAR(moved.x * way.y - moved.y * way.x, 0, 0.01 * std::hypot(way.x, way.y));
        EXPECT_GT(moved.x * way.x + moved.y * way.y, 0);
        EXPECT_TRUE(b->getActionByTag(kRippleActionTag));
    }
    EXPECT_EQ(moved, 3);
    step(13);
    for (RowCol c : cells) {
        if (const Bubble* b = board->getBubbleAt(c)) {
            EXPECT_EQ(b->getPosition(), centre(c));
            EXPECT_FALSE(b->getActionByTag(kRippleActionTag));
        }
    }
}

TEST_F(BoardEffectsTest, RepaintAndCrystalsChangeTheBoardOnlyForAPlainColour) {
    const CellList row1{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    CellList aroundCrystal;
    GetAround(1, 1, aroundCrystal);
    struct Case {
        const char* name;
        bool crystals;  // the crystals grow; else row 1 is repainted
        int kind;
        const char* refusal;  // the log line of a refused kind, or none
    };
    const Case cases[] = {
        {"repaint green", false, BUBBLE_GREEN, nullptr},
        {"repaint with no liquid colour yet", false, -1, "no colour to repaint with (-1)"},
        {"repaint gold", false, BUBBLE_GOLD, "no colour to repaint with (7)"},
        {"crystals green", true, BUBBLE_GREEN, nullptr},
        {"crystals from a bomb", true, BUBBLE_SMALL_BOMB, "shot kind 9 does not grow crystals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshBoard();
        logLines.clear();
        const Kinds before = kinds();
        if (c.crystals) {
            effects->growCrystals(*board, {{1, 0}, {1, 1}}, static_cast<BUBBLE_COLOR>(c.kind));
        } else {
            effects->repaint(*board, row1, c.kind);
        }
        Kinds want = before;
        if (c.refusal) {
            EXPECT_EQ(logCount(c.refusal), 1);
        } else if (c.crystals) {
            // The crystal and its empty neighbours take the colour; (1, 0), no crystal and
            // listed all the same, and the taken neighbours keep theirs.
            want[{1, 1}] = BUBBLE_GREEN;
            for (RowCol n : aroundCrystal) {
                if (!before.contains({n.row, n.col})) want[{n.row, n.col}] = BUBBLE_GREEN;
            }
        } else {
            for (RowCol cell : row1) {
                if (before.contains({cell.row, cell.col}))
                    want[{cell.row, cell.col}] = BUBBLE_GREEN;
            }
        }
        EXPECT_EQ(kinds(), want);
        if (!c.refusal) {
            const Bubble* grown = board->getBubbleAt({1, 1});
            EXPECT_EQ(grown->getOpacity(), 0);  // grows in
            step(19);
            EXPECT_EQ(grown->getScale(), 1.0f);
            EXPECT_EQ(grown->getOpacity(), 255);
        }
    }
}

TEST_F(BoardEffectsTest, GoldFadesOffTheBoardAndFliesOnlyToAnIconOnABar) {
    engine::Ref<engine::Sprite> bar = engine::Sprite::create("top_bg.png");
    ASSERT_TRUE(bar);
    bar->setPosition(360, 1250);
    layer->addChild(bar);
    engine::Ref<engine::Sprite> icon = engine::Sprite::create("top_icon_gold.png");
    engine::Ref<engine::Sprite> looseIcon = engine::Sprite::create("top_icon_gold.png");
    ASSERT_TRUE(icon && looseIcon);
    icon->setPosition(60, 40);
    bar->addChild(icon);
    struct Case {
        const char* name;
        engine::Sprite* icon;
        int flights;
    };
    for (const Case& c :
         {Case{"icon on the bar", icon.get(), 1}, Case{"icon on no bar", looseIcon.get(), 0},
          Case{"no icon", nullptr, 0}}) {
        SCOPED_TRACE(c.name);
        freshBoard();
        engine::AudioEngine::shared().clearRecorded();
        const std::size_t barChildren = bar->getChildrenCount();
        const RowCol cell{0, 3};
        engine::Ref<Bubble> gold = board->createBubble(BUBBLE_GOLD);
        board->releaseBubble(cell)->removeFromParent();
        board->placeBubble(gold, cell);
        effects->flyGold(*board, *gold, c.icon);
        board->releaseBubble(cell);
        EXPECT_EQ(bar->getChildrenCount(), barChildren + c.flights);
        step(8);  // 0.1 s of fading
        EXPECT_EQ(gold->getParent(), nullptr);
        step(44);  // 0.8 s of flight
        const auto& events = engine::AudioEngine::shared().recorded();
        EXPECT_EQ(std::count_if(events.begin(), events.end(),
                                [](const auto& e) { return e.file == "sounds/xing.mp3"; }),
                  c.flights);
        int bursts = 0;
        for (const auto& child : bar->getChildren()) {
            if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(child.get())) {
                bursts += p->getPosition() == icon->getPosition();
            }
        }
        EXPECT_EQ(bursts, c.flights);
        step(60);  // the burst has burnt out: the bar is as before
        EXPECT_EQ(bar->getChildrenCount(), barChildren);
    }
}

}  // namespace
