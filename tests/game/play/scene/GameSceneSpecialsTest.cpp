// What board bubbles do on their own when a shot lands, on small boards built in a real game
// scene: the ripple, gold collection and flying gold, crystals, liquid rows, the explosion of
// each kind and the cannon's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/NodeDump.h"
#include "engine/ParticleSystem.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/GridGeometry.h"
#include "play/scene/GameScene.h"
#include "play/scene/LevelCommand.h"
#include "record/PlayerRecord.h"

namespace {

using playtest::levelPlist;

// Builds small boards inside a running game scene and calls the landing steps directly. openBoard
// must come first in a test: put, land and kindAt all work through the `board` pointer it sets,
// which is null until then.
class GameSceneSpecialsTest : public playtest::PlayFieldTest {
  protected:
    // Level 1 from a fixture of full rows (kind per row), played up to the start of play.
    GameScene* openBoard(const std::vector<int>& rowKinds) {
        // Each number becomes one full row of ten equal cells, row 0 first: {0, 7} gives ten "#0"
        // and then ten "#7".
        std::vector<std::vector<std::string>> rows;
        for (int k : rowKinds) rows.emplace_back(10, "#" + std::to_string(k));
        writeLevel(1, levelPlist(rows));
        EXPECT_TRUE(openLevel(1));
        step();
        auto* game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        if (!game) return nullptr;
        // Frames run at 60 a second, so this waits 1.5 s plus one second for every 1280 units of
        // resting height, and two frames to cover the rounding down. A resting height of 0 gives
        // 92 frames, one of 1280 gives 152.
        step(static_cast<int>((game->getBoardRestY() / 1280 + 1.5f) * 60) + 2);
        EXPECT_EQ(game->getGameState(), GameState::Playing);
        // Set anew on every opening, because a test that opens several boards in a loop would
        // otherwise go on working on the board of the earlier scene.
        board = game->getBubbleLayer();
        return game;
    }
    // Whatever was in the cell gives way to a new bubble of `kind` (none: left empty).
    void put(RowCol cell, BUBBLE_COLOR kind) {
        // Releasing a bubble frees its cell but leaves it a child of the board, so it has to be
        // taken out of the tree as well. An empty cell gives a null Ref and nothing happens.
        if (engine::Ref<Bubble> old = board->releaseBubble(cell)) old->removeFromParent();
        if (kind != BUBBLE_NONE) board->placeBubble(board->createBubble(kind), cell);
    }
    // The ready bubble, given `kind`, comes to rest in `cell` as the snap leaves it.
    Bubble* land(GameScene& game, RowCol cell, BUBBLE_COLOR kind, RowCol hit) {
        // The cell may already hold a bubble from the level, as {1, 5} does in a board with a row
        // 1; it is emptied first so that the shot is its single occupant.
        put(cell, BUBBLE_NONE);
        Bubble* shot = game.getReadyBubble();
        shot->setBubbleColor(kind);
        board->placeBubble(shot, cell);
        // The bubble that was hit is recorded apart from the cell the shot rests in, because the
        // gold step treats the same resting cell differently depending on it.
        game.setHitBubble(board->getBubbleAt(hit));
        return shot;
    }
    BUBBLE_COLOR kindAt(RowCol c) const { return board->getBoardCells().kindAt(c); }
    static engine::Vec2 centre(RowCol c) { return getPosByRowAndCol(c.row, c.col, 1280); }
    // Counts from the last clearRecorded(), so a test clears the record just before the action
    // whose sounds it wants to count.
    int effectsPlayed(const std::string& file) const {
        const auto& events = engine::AudioEngine::shared().recorded();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e.op == engine::AudioOp::PlayEffect && e.file == file;
        }));
    }
    // Children of `parent` showing `image`.
    static int childrenShowing(const engine::Node& parent, const std::string& image) {
        int n = 0;
        for (const auto& child : parent.getChildren()) {
            const nlohmann::json d = engine::dumpTree(*child);
            // Looks at the child's own image and not at those of its descendants. The contains()
            // test has to come first: reading a missing key from a const json object is undefined.
            n += d.contains("image") && d["image"] == image;
        }
        return n;
    }

    BubbleLayer* board = nullptr;
};

// Every listed bubble sits exactly at its cell's centre, in its cell, a child of the board.
void expectEveryBubbleHome(const BubbleLayer& board) {
    // Positions are compared exactly, not nearly: an animation that ends a fraction away from the
    // centre fails here, since such leftovers would add up over many landings.
    for (const engine::Ref<Bubble>& b : board.getBubbleList()) {
        const RowCol cell{b->getRowIndex(), b->getColumnIndex()};
        SCOPED_TRACE(testing::Message() << "cell " << cell.row << "," << cell.col);
        EXPECT_EQ(board.getBubbleAt(cell), b.get());
        EXPECT_EQ(b->getParent(), &board);
        const engine::Vec2 at = getPosByRowAndCol(cell.row, cell.col, 1280);
        EXPECT_EQ(b->getPosition().x, at.x);
        EXPECT_EQ(b->getPosition().y, at.y);
    }
    // The loop goes from the list to the cells; equal counts close the other direction, catching a
    // cell that is still taken although no listed bubble sits in it.
    EXPECT_EQ(board.getBoardCells().occupiedCount(),
              static_cast<int>(board.getBubbleList().size()));
}

TEST_F(GameSceneSpecialsTest, TheRippleMovesNeighboursOutAndLeavesEveryBubbleAtItsCell) {
    GameScene* game = openBoard({0, 1, 2, 3, 4});
    ASSERT_TRUE(game);
    Bubble* shot = land(*game, {5, 4}, BUBBLE_RED, {4, 4});
    // For (5, 4) the ring is (5, 3), (5, 5), (4, 4), (4, 5), (6, 4) and (6, 5); the left one adds
    // (5, 2), (4, 3), (6, 3) and the right one (5, 6), (4, 6), (6, 6), so 1 + 6 + 6 = 13. Most of
    // rows 5 and 6 is empty here, so the list holds empty cells too and the ripple has to cope
    // with them.
    const CellList area = game->getLandingSpecials().findSixBubble(shot);
    // The cell, its six neighbours, and the new neighbours of the first two (left and right).
    ASSERT_EQ(area.size(), 13u);
    EXPECT_EQ(area.front(), (RowCol{5, 4}));
    Bubble* left = board->getBubbleAt({4, 4});  // upper left of the odd row's cell
    game->getLandingSpecials().sixBubbleAtion(area);
    step(12);                                                      // 0.2 s: the way out is done
    EXPECT_NEAR(shot->getPositionX() - centre({5, 4}).x, 8, 0.8);  // the shot leans right
    EXPECT_NEAR(shot->getPositionY(), centre({5, 4}).y, 0.01);
    // The offset from the bubble's own centre must point up and to the left, straight away from
    // the shot, and be about 8 units long.
    const engine::Vec2 away = left->getPosition() - centre({4, 4});
    EXPECT_NEAR(std::hypot(away.x, away.y), 8, 0.8);
    EXPECT_LT(away.x, 0);
    EXPECT_GT(away.y, 0);
    // A second landing nearby restarts the ripple on bubbles still moving.
    game->getLandingSpecials().sixBubbleAtion(
        game->getLandingSpecials().findSixBubble(board->getBubbleAt({4, 5})));
    // Had the second ripple taken the displaced positions as home, the bubbles would settle beside
    // their centres and the exact comparison below would fail.
    step(30);
    expectEveryBubbleHome(*board);
}

// One landing beside gold: the cell of the bubble that was hit, and the cell where the shot is
// expected once the gold is gone.
struct GoldCase {
    const char* name;
    RowCol hit;
    RowCol shotEndsIn;
};

// Both cases have the same board and the same resting cell, (1, 5); they differ in the bubble that
// was hit, and that alone decides whether the shot moves to the last cell of the chain.
TEST_F(GameSceneSpecialsTest, AGoldChainIsCollectedAndPaysANutEach) {
    const GoldCase cases[] = {{"hit gold: the shot follows the chain", {1, 4}, {3, 4}},
                              {"hit yellow: the shot stays", {0, 5}, {1, 5}}};
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the stored total at a known 40, so three nuts must make the label read 43.
        record::record().set(record::kNutTotalCount, 40);
        engine::AudioEngine::shared().clearRecorded();
        GameScene* game = openBoard({0});
        ASSERT_TRUE(game);
        const CellList gold{{1, 4}, {2, 4}, {3, 4}};
        for (RowCol g : gold) put(g, BUBBLE_GOLD);
        Bubble* shot = land(*game, {1, 5}, BUBBLE_BLUE, c.hit);
        // The landing order: the ripple first, then the gold.
        game->getLandingSpecials().sixBubbleAtion(game->getLandingSpecials().findSixBubble(shot));
        // Of the three gold cells just (1, 4) touches the shot; (2, 4) is reached through (1, 4)
        // and (3, 4) through (2, 4). The order matters, as the last cell found is where a
        // following shot ends.
        const CellList chain = game->getLandingSpecials().findNutBubble(shot);
        EXPECT_EQ(chain, gold);
        game->getLandingSpecials().clearNutBubble(chain);

        EXPECT_EQ(m_nNutCount, 3);
        EXPECT_EQ(game->getHud().goldLabel()->getString(), "43");
        EXPECT_EQ(shot->getRowIndex(), c.shotEndsIn.row);
        EXPECT_EQ(shot->getColumnIndex(), c.shotEndsIn.col);
        EXPECT_EQ(board->getBubbleAt(c.shotEndsIn), shot);
        for (RowCol g : gold) {
            if (g == c.shotEndsIn) continue;
            EXPECT_EQ(kindAt(g), BUBBLE_NONE) << g.row << "," << g.col;
        }
        // A shot that followed the chain must have given up its landing cell, or the board would
        // hold it twice.
        if (c.shotEndsIn != RowCol{1, 5}) {
            EXPECT_EQ(kindAt({1, 5}), BUBBLE_NONE);
        }
        EXPECT_EQ(kindAt(c.shotEndsIn), BUBBLE_BLUE);
        engine::Node* bar = game->getHud().goldIcon()->getParent();
        EXPECT_EQ(childrenShowing(*bar, "bubble_gold.png"), 3);

        step(8);  // the gold bubbles have faded off the board
        int goldChildren = 0;
        for (const auto& child : board->getChildren()) {
            const auto* b = dynamic_cast<const Bubble*>(child.get());
            goldChildren += b && b->getBubbleColor() == BUBBLE_GOLD;
        }
        EXPECT_EQ(goldChildren, 0);
        // With the 8 frames above this makes 52, about 0.87 s, just past the end of the flight.
        step(44);  // 0.8 s of flight: each nut bursts at the icon
        EXPECT_EQ(childrenShowing(*bar, "bubble_gold.png"), 0);
        EXPECT_EQ(effectsPlayed("sounds/xing.mp3"), 3);
        int bursts = 0;
        for (const auto& child : bar->getChildren()) {
            if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(child.get())) {
                ++bursts;
                EXPECT_EQ(p->getPosition(), game->getHud().goldIcon()->getPosition());
            }
        }
        EXPECT_EQ(bursts, 3);
        expectEveryBubbleHome(*board);
    }
}

TEST_F(GameSceneSpecialsTest, TheFlyingGoldStartsAboveItsBubbleAndEndsOnTheIcon) {
    GameScene* game = openBoard({0, 7});
    ASSERT_TRUE(game);
    Bubble* gold = board->getBubbleAt({1, 2});
    engine::Node* bar = game->getHud().goldIcon()->getParent();
    // Takes the bubble's place from board coordinates into those of the bar: add the board's
    // position, subtract the bar's, add half the bar's size, then go 34 units up.
    const engine::Vec2 expected =
        gold->getPosition() + board->getPosition() - bar->getPosition() +
        engine::Vec2{bar->getContentSize().width / 2, bar->getContentSize().height / 2 + 34};
    game->getLandingSpecials().nutBubbleAtion(gold);
    engine::Node* flying = bar->getChildren().back().get();
    EXPECT_NEAR(flying->getPositionX(), expected.x, 0.01);
    EXPECT_NEAR(flying->getPositionY(), expected.y, 0.01);
    step(24);  // half-way: turning and on its way
    EXPECT_NE(flying->getRotation(), 0);
    // The nut is already counted while its picture is still flying, so the count does not wait for
    // the arrival.
    EXPECT_EQ(m_nNutCount, 1);
}

TEST_F(GameSceneSpecialsTest, ACrystalFillsItsEmptyNeighboursWithTheShotsColour) {
    GameScene* game = openBoard({0, 1, 2});
    ASSERT_TRUE(game);
    put({2, 4}, BUBBLE_CRYSTAL);  // (3, 3) and (3, 4) below it are empty
    put({1, 5}, BUBBLE_CRYSTAL);  // every neighbour taken: it only changes itself
    Bubble* shot = land(*game, {2, 5}, BUBBLE_RED, {1, 5});
    const int before = m_nScore;
    engine::AudioEngine::shared().clearRecorded();
    const CellList crystals = game->getLandingSpecials().findCrystalBubble(shot);
    // Both crystals touch the shot at (2, 5): (2, 4) is its left neighbour and (1, 5) its upper
    // right one, and the list keeps that order.
    EXPECT_EQ(crystals, (CellList{{2, 4}, {1, 5}}));
    game->getLandingSpecials().crystalCreatBubble(crystals);

    std::map<std::pair<int, int>, BUBBLE_COLOR> want;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 10; ++c) want[{r, c}] = static_cast<BUBBLE_COLOR>(r);
    for (RowCol red : {RowCol{2, 4}, {1, 5}, {2, 5}, {3, 3}, {3, 4}})
        want[{red.row, red.col}] = BUBBLE_RED;
    // Scans two rows beyond the three of the level, so a bubble grown too far down, in row 4,
    // shows up as an extra entry.
    std::map<std::pair<int, int>, BUBBLE_COLOR> shown;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c)
            if (kindAt({r, c}) != BUBBLE_NONE) shown[{r, c}] = kindAt({r, c});
    EXPECT_EQ(shown, want);
    Bubble* grown = board->getBubbleAt({3, 3});
    // The cell counts as red at once, while the picture starts at half size and unseen and grows
    // in over the next frames.
    EXPECT_EQ(grown->getScale(), 0.5f);
    EXPECT_EQ(grown->getOpacity(), 0);
    step(19);
    EXPECT_EQ(grown->getScale(), 1.0f);
    EXPECT_EQ(grown->getOpacity(), 255);
    EXPECT_EQ(m_nScore, before);
    EXPECT_TRUE(engine::AudioEngine::shared().recorded().empty());
    expectEveryBubbleHome(*board);
}

TEST_F(GameSceneSpecialsTest, TwoLiquidNeighboursRepaintBothRowsInTheLaterOnesColour) {
    GameScene* game = openBoard({0, 1, 2, 3});
    ASSERT_TRUE(game);
    put({1, 4}, BUBBLE_LIQUID_RED);   // upper left of (2, 5)
    put({3, 5}, BUBBLE_LIQUID_BLUE);  // lower right: later in neighbour order
    // These gaps check that repainting a row creates no bubbles: the cells are still in the list
    // of 31 below, yet must stay empty.
    for (int c : {0, 8, 9}) put({3, c}, BUBBLE_NONE);
    Bubble* shot = land(*game, {2, 5}, BUBBLE_GREEN, {1, 4});
    engine::AudioEngine::shared().clearRecorded();

    const CellList liquid = game->getLandingSpecials().findChangeColorBubble(shot);
    EXPECT_EQ(liquid, (CellList{{1, 4}, {3, 5}}));
    // The search for liquids also stores the colour to paint with, as a plain kind. Red is met
    // first and blue second, and the later one wins.
    EXPECT_EQ(game->getLandingSpecials().getLiquidIndex(), BUBBLE_BLUE);
    const CellList rows = game->getLandingSpecials().findColourfulBubble(liquid);
    // (1, 4) to (1, 9) then (1, 9) down to (1, 0); (3, 5) to (3, 9) then (3, 9) down to (3, 0).
    EXPECT_EQ(rows.size(), 6u + 10 + 5 + 10);
    // The colour is not passed in, so the search above has to run first. Cells (1, 4) to (1, 9)
    // are listed twice, and painting them again must change nothing.
    game->getLandingSpecials().changeBubbleColour(rows);

    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(kindAt({0, c}), BUBBLE_YELLOW);
        EXPECT_EQ(kindAt({1, c}), BUBBLE_BLUE);
        // Row 2 lies between the two painted rows but is not in the list, so it keeps its kind and
        // the shot stays green.
        EXPECT_EQ(kindAt({2, c}), c == 5 ? BUBBLE_GREEN : BUBBLE_BLUE);
        EXPECT_EQ(kindAt({3, c}), c == 0 || c >= 8 ? BUBBLE_NONE : BUBBLE_BLUE);
    }
    EXPECT_EQ(effectsPlayed("sounds/sound_bubSpeEnergy.mp3"), 1);
    // One flash and two beams, all at the blue liquid's place, over the bubbles.
    int effects = 0;
    for (const auto& child : board->getChildren()) {
        if (child->getLocalZOrder() != kBoardEffectDepth) continue;
        ++effects;
        EXPECT_EQ(child->getPosition(), centre({3, 5}));
    }
    EXPECT_EQ(effects, 3);
    step(40);  // flash, beams and the repaint's growth are over
    for (const auto& child : board->getChildren()) {
        EXPECT_NE(child->getLocalZOrder(), kBoardEffectDepth);
    }
    EXPECT_EQ(board->getBubbleAt({1, 0})->getScale(), 1.0f);
    expectEveryBubbleHome(*board);
}

// What one kind of bubble shows when it bursts; `seconds` is the number of frames times the time
// of each, so 16 * 0.04 is 0.64 s.
struct ExplosionCase {
    BUBBLE_COLOR kind;
    const char* firstFrame;
    const char* sound;
    float seconds;
    bool shakes;
};

TEST_F(GameSceneSpecialsTest, EachKindBurstsWithItsOwnFramesAndSound) {
    const ExplosionCase cases[] = {
        {BUBBLE_RED, "explosion0.png", "sounds/buttonEff.mp3", 16 * 0.04f, false},
        {BUBBLE_STONE, "explosion0.png", "sounds/buttonEff.mp3", 16 * 0.04f, false},
        {BUBBLE_SMALL_BOMB, "small_explosion0.png", "sounds/bombSmall.mp3", 14 * 0.05f, true},
        {BUBBLE_BIG_BOMB, "big_explosion0.png", "sounds/bombBig.mp3", 14 * 0.05f, true}};
    for (const ExplosionCase& c : cases) {
        SCOPED_TRACE(c.kind);
        GameScene* game = openBoard({0});
        ASSERT_TRUE(game);
        engine::AudioEngine::shared().clearRecorded();
        put({1, 3}, c.kind);
        // The Ref keeps the bubble alive after it has left the board, so its parent can still be
        // asked for further down.
        engine::Ref<Bubble> gone = board->releaseBubble({1, 3});
        // The released bubble is still a child and is counted here. The burst comes and goes, the
        // bubble just goes, which leaves one child fewer at the end.
        const std::size_t before = board->getChildrenCount();
        game->getLandingSpecials().PlayExplosion(gone.get());
        EXPECT_EQ(effectsPlayed(c.sound), 1);
        engine::Node* burst = board->getChildren().back().get();
        EXPECT_EQ(burst->getLocalZOrder(), kBoardEffectDepth);
        EXPECT_EQ(burst->getPosition(), centre({1, 3}));
        step();
        auto* sprite = dynamic_cast<engine::Sprite*>(burst);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getSpriteFrame()->getName(), c.firstFrame);
        step(5);
        EXPECT_EQ(game->getPosition() != engine::Vec2{}, c.shakes);
        step(8);  // 0.23 s: the bubble has faded out and gone
        EXPECT_EQ(gone->getParent(), nullptr);
        step(static_cast<int>(c.seconds * 60) + 2);
        EXPECT_EQ(board->getChildrenCount(), before - 1);  // the burst is gone, the bubble too
        EXPECT_EQ(game->getPosition(), engine::Vec2{});    // shaken back to where it stood
    }
}

TEST_F(GameSceneSpecialsTest, ABombBurstingWhileTheScreenStillShakesLeavesItWhereItStood) {
    GameScene* game = openBoard({0});
    ASSERT_TRUE(game);
    put({1, 3}, BUBBLE_SMALL_BOMB);
    put({1, 5}, BUBBLE_BIG_BOMB);
    engine::Ref<Bubble> first = board->releaseBubble({1, 3});
    engine::Ref<Bubble> second = board->releaseBubble({1, 5});
    game->getLandingSpecials().PlayExplosion(first.get());
    step(15);  // half-way through the first shake, the screen is off its place
    ASSERT_NE(game->getPosition(), engine::Vec2{});
    game->getLandingSpecials().PlayExplosion(second.get());
    step(10);
    EXPECT_NE(game->getPosition(), engine::Vec2{});  // the second shake runs on
    // A shake lasts 0.5 s and 50 frames have passed since the second burst, so it is over. Had it
    // taken the shaken position as its home, the scene would now rest off its place.
    step(40);
    EXPECT_EQ(game->getPosition(), engine::Vec2{});
}

TEST_F(GameSceneSpecialsTest, TheCannonShowsTheReadyKindButKeepsItsColoursForGold) {
    GameScene* game = openBoard({0});
    ASSERT_TRUE(game);
    Bubble* ready = game->getReadyBubble();
    // The order of the rows matters: gold has no ring or light of its own and is expected to keep
    // the red ones set by the row before it.
    const struct {
        BUBBLE_COLOR kind;
        const char* ring;
        const char* light;
    } cases[] = {{BUBBLE_RED, "barrel_ring_red.png", "barrel_light_red.png"},
                 {BUBBLE_GOLD, "barrel_ring_red.png", "barrel_light_red.png"},
                 {BUBBLE_SMALL_BOMB, "barrel_ring_function3.png", "barrel_light_function3.png"},
                 {BUBBLE_RAINBOW, "barrel_ring_function.png", "barrel_light_function1.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ready->setBubbleColor(c.kind);
        game->changeCannonEffect();
        // Searches within the frame's name, so a longer name around it still matches. The ".png"
        // at the end is what tells "barrel_ring_function.png" from "barrel_ring_function3.png".
        EXPECT_NE(game->getCannon().ring()->getSpriteFrame()->getName().find(c.ring),
                  std::string::npos)
            << game->getCannon().ring()->getSpriteFrame()->getName();
        EXPECT_NE(game->getCannon().light()->getSpriteFrame()->getName().find(c.light),
                  std::string::npos);
    }
}

}  // namespace
