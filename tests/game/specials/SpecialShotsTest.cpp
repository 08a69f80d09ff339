// Special shots chosen on the booster bar and fired by touches on small fixture boards: what the
// rainbow, the two bombs and the line bomb clear, what gold pays beside them, and the unit that
// is spent once, when the shot leaves the cannon.
#include <gtest/gtest.h>

#include <string>

#include "game/specials/BoosterFixture.h"

namespace {

using boostertest::BoosterTest;
using boostertest::kBoosterTagOffset;
using playtest::row;

constexpr engine::Vec2 kStraightUp{360, 800};

class SpecialShotsTest : public BoosterTest {
  protected:
    // The booster of `tag` chosen with one unit in stock and fired at `aim`; the clear settled.
    void fireBooster(int tag, engine::Vec2 aim) {
        setStock(tag, 1);
        tapSlot(tag);
        ASSERT_EQ(game->getReadyBubble()->getBubbleColor(), tag - kBoosterTagOffset);
        fireReady(aim);
        settle();
    }
    // Row r as '.' for an empty cell and 'x' for a bubble.
    std::string occupied(int r) const {
        std::string out;
        for (int c = 0; c < 10; ++c) out += kindAt({r, c}) == BUBBLE_NONE ? '.' : 'x';
        return out;
    }
};

TEST_F(SpecialShotsTest, TheRainbowClearsEveryGroupItTouchesOnceThreeTakePart) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        const char* row0After;
        const char* row1After;
    };
    // Straight up the shot comes to rest in (1, 4), beside (0, 4) and (0, 5) and, on the second
    // board, the two reds (1, 3) and (1, 5) that touch only through it; (1, 2) is red with (1, 3).
    // There (0, 4) is red too, and (0, 5) brings its blue group (0, 5) to (0, 9) along; the blues
    // left of (0, 4) touch neither it nor the rainbow and stay.
    for (const Case& c :
         {Case{"a red and a blue: three", {row("rbrbrbrbrb")}, "xxxx..xxxx", ".........."},
          Case{"two red groups joined through it",
               {row("bbbbrbbbbb"), row("..rr.r....")},
               "xxxx......",
               ".........."}}) {
        SCOPED_TRACE(c.name);
        playWithBar(c.rows);
        fireBooster(608, kStraightUp);
        EXPECT_EQ(cellOf(shot.get()), (RowCol{1, 4}));
        EXPECT_EQ(occupied(0), c.row0After);
        EXPECT_EQ(occupied(1), c.row1After);
        EXPECT_EQ(stock(608), 0);
    }
}

TEST_F(SpecialShotsTest, ARainbowTouchingOneBubbleClearsNothingAndStays) {
    playWithBar({row("....r.....")});
    fireBooster(608, kStraightUp);
    const RowCol at = cellOf(shot.get());
    EXPECT_EQ(kindAt(at), BUBBLE_RAINBOW);
    EXPECT_EQ(kindAt({0, 4}), BUBBLE_RED);
    EXPECT_EQ(game->getBubbleLayer()->getBubbleList().size(), 2u);
}

TEST_F(SpecialShotsTest, BombsClearTheirLopsidedAreasWithTheirBangAndShake) {
    struct Case {
        const char* name;
        int tag;
        engine::Vec2 aim;
        RowCol lands;
        const char* row0After;
        const char* sound;
    };
    // From (1, 4) the small bomb expands its left neighbour (1, 3): two to the left, one to the
    // right; in column 0 it expands its right neighbour; the big bomb expands three neighbours.
    for (const Case& c :
         {Case{"small, middle", 609, kStraightUp, {1, 4}, "xxx...xxxx", "sounds/bombSmall.mp3"},
          Case{"small, column 0", 609, {150, 1000}, {1, 0}, "...xxxxxxx", "sounds/bombSmall.mp3"},
          Case{"big, middle", 610, kStraightUp, {1, 4}, "xxx....xxx", "sounds/bombBig.mp3"}}) {
        SCOPED_TRACE(c.name);
        playWithBar({row("rbrbrbrbrb"), row("..b...b...")});
        engine::AudioEngine::shared().clearRecorded();
        fireBooster(c.tag, c.aim);
        EXPECT_EQ(cellOf(shot.get()), c.lands);
        EXPECT_EQ(occupied(0), c.row0After);
        EXPECT_TRUE(played(c.sound));
        EXPECT_EQ(kindAt(c.lands), BUBBLE_NONE) << "the bomb goes with its area";
    }
}

TEST_F(SpecialShotsTest, GoldBesideABombPaysAndGoldInsideItDoesNot) {
    // (0, 5) touches the landing cell (1, 4); (0, 3) lies inside the small bomb's area only.
    playWithBar({row("rbrnrnrbrb")});
    fireBooster(609, kStraightUp);
    EXPECT_EQ(m_nNutCount, 1);
    EXPECT_EQ(kindAt({0, 3}), BUBBLE_NONE);
    EXPECT_EQ(kindAt({0, 5}), BUBBLE_NONE);
}

TEST_F(SpecialShotsTest, ALineBombCutsAChainThatFallsDuringItsFlightAndVanishesAtTheWall) {
    // A chain down column 9 from row 0 to row 14. Aimed steeply right, the line bomb crosses
    // the chain near the wall, and what hung below the cut falls while it still flies.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 15; ++r) rows.push_back(row(".........r"));
    playWithBar(rows);
    setStock(611, 1);
    tapSlot(611);
    engine::Ref<Bubble> bomb = game->getReadyBubble();
    ASSERT_EQ(bomb->getBubbleColor(), BUBBLE_IRON);
    tap({700, 1000});
    bool fellWhileFlying = false;
    for (int i = 0; i < 400 && (i < 4 || game->isFlying()); ++i) {
        step();
        if (game->isFlying() && kindAt({14, 9}) == BUBBLE_NONE && kindAt({0, 9}) != BUBBLE_NONE) {
            fellWhileFlying = true;
        }
    }
    EXPECT_TRUE(fellWhileFlying);
    EXPECT_FALSE(bomb->getParent()) << "gone at the wall, never snapped";
    EXPECT_EQ(kindAt({0, 9}), BUBBLE_RED) << "above the cut the chain still hangs";
    EXPECT_EQ(stock(611), 0);
    EXPECT_TRUE(played("sounds/lineBomb.mp3"));
    EXPECT_NE(game->getReadyBubble(), bomb.get());
}

TEST_F(SpecialShotsTest, AUnitIsSpentOnceAndOnlyWhenTheShotLeaves) {
    playWithBar({row("rbrbrbrbrb")});
    setStock(608, 2);
    tapSlot(608);
    // Pressed above the line and let go below it: nothing fired, nothing spent.
    director().queueTouch(engine::TouchPhase::Began, kStraightUp);
    step();
    director().queueTouch(engine::TouchPhase::Ended, {360, 150});
    step(4);
    EXPECT_FALSE(game->isFlying());
    EXPECT_EQ(stock(608), 2);
    EXPECT_EQ(game->getReadyBubble()->getBubbleColor(), BUBBLE_RAINBOW);
    // Pressed below the line and let go above it: the shot flies and its unit goes, once.
    director().queueTouch(engine::TouchPhase::Began, {360, 150});
    step();
    director().queueTouch(engine::TouchPhase::Ended, kStraightUp);
    step(4);
    EXPECT_EQ(stock(608), 1);
    EXPECT_FALSE(bar->isSelected(608));
    for (int i = 0; i < 400 && game->isFlying(); ++i) step();
    settle();
    // The plain bubble that stood aside is gone for good, never left hidden in the scene.
    Bubble* plain = nullptr;
    for (const auto& child : game->getChildren()) {
        if (auto* b = dynamic_cast<Bubble*>(child.get()); b && !b->isVisible()) plain = b;
    }
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(stock(608), 1);
}

}  // namespace
