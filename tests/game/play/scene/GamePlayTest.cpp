// A level played through touches on small fixture boards: where shots land (walls, the later of
// two bubbles in reach, the neighbour search), what clears and falls, the points and praise,
// gold that falls, the lift after a clear, the aiming angle, the descent and its catch-up,
// the loss at the danger line and the win on an empty board.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/GamePlayFixture.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/Scoring.h"
#include "record/PlayerRecord.h"
#include "ui/VisibleRect.h"

namespace {

using playtest::GamePlayTest;
using playtest::row;

TEST_F(GamePlayTest, ShotsLandInTheCellsWorkedOutByHand) {
    // Row 0 full, no colour of the shot's: straight up touches (0, 4) and (0, 5) in one frame,
    // at (360, 1229.33); the later one, (0, 5), is hit; its nearest cell is taken, so the lower
    // left search puts the shot at (1, 4). At 45 degrees the shot turns at x 713.6 -> 688 and
    // touches (0, 6) at (385.6, 1208.2) after its second wall, nearest cell (1, 5) free. Aimed
    // at (600, 1000) it turns once and touches (0, 9) at (600.5, 1216.2), nearest (1, 8).
    struct Case {
        engine::Vec2 aim;
        RowCol hit, lands;
    };
    for (Case c : {Case{{360, 800}, {0, 5}, {1, 4}}, Case{{560, 413.33333f}, {0, 6}, {1, 5}},
                   Case{{600, 1000}, {0, 9}, {1, 8}}}) {
        SCOPED_TRACE(testing::Message() << c.aim.x << "," << c.aim.y);
        play({row("rbrbrbrbrb")});
        fire(c.aim);
        ASSERT_TRUE(game->getHitBubble());
        EXPECT_EQ(cellOf(game->getHitBubble()), c.hit);
        EXPECT_EQ(cellOf(shot.get()), c.lands);
        EXPECT_EQ(game->getBubbleLayer()->getBubbleAt(c.lands), shot.get());
        EXPECT_EQ(game->getBubbleLayer()->getBubbleList().back(), shot);
        EXPECT_NE(game->getReadyBubble(), shot.get());  // the queue moved on
    }
}

TEST_F(GamePlayTest, TheNeighbourSearchAroundAHitFromBelowRight) {
    // (4, 3) is added last so it wins over the other bubble in reach. Aimed at (10, 900) the
    // shot rebounds once and stops at (281.8, 987.6), nearest (4, 4) taken: lower right of an
    // even row goes down to (5, 3). Aimed at (716, 540) it rebounds twice and stops at
    // (253.0, 944.9) touching (5, 3) too, nearest (5, 3) taken: it slides to (4, 4) and
    // replaces the bubble there.
    play({row(".........."), row(".........."), row(".........."), row(".........."),
          row("....b.....")});
    place({4, 3}, BUBBLE_BLUE);
    fire({10, 900});
    EXPECT_EQ(cellOf(game->getHitBubble()), (RowCol{4, 3}));
    EXPECT_EQ(cellOf(shot.get()), (RowCol{5, 3}));
    EXPECT_EQ(logCount("--T--shuang---youxia--5,3"), 1);
    EXPECT_EQ(logCount("chuan tou fu gai"), 0);

    play({row(".........."), row(".........."), row(".........."), row(".........."),
          row("....b....."), row("...b......")});
    place({4, 3}, BUBBLE_BLUE);
    engine::Ref<Bubble> covered = game->getBubbleLayer()->getBubbleAt({4, 4});
    logLines.clear();
    fire({716, 540});
    EXPECT_EQ(cellOf(game->getHitBubble()), (RowCol{4, 3}));
    EXPECT_EQ(cellOf(shot.get()), (RowCol{4, 4}));
    EXPECT_EQ(logCount("chuan tou fu gai"), 1);
    EXPECT_EQ(covered->getParent(), nullptr);
    EXPECT_EQ(std::count(game->getBubbleLayer()->getBubbleList().begin(),
                         game->getBubbleLayer()->getBubbleList().end(), covered),
              0);
}

TEST_F(GamePlayTest, ThreeOfAKindClearForFiftyTwoDoNot) {
    struct Case {
        const char* row0;
        int score;
    };
    for (Case c : {Case{"....rr..bb", 50}, Case{"....br..bb", 0}}) {
        SCOPED_TRACE(c.row0);
        m_nScore = 0;
        play({row(c.row0)});
        fire({360, 800}, BUBBLE_RED);
        step(10);
        EXPECT_EQ(m_nScore, c.score);
        const bool cleared = c.score > 0;
        EXPECT_EQ(game->getBubbleLayer()->getBubbleAt({1, 4}) == nullptr, cleared);
        EXPECT_EQ(game->getBubbleLayer()->getBubbleAt({0, 5}) == nullptr, cleared);
        EXPECT_FALSE(played("great.mp3") || played("good.mp3"));
        step(120);
        EXPECT_EQ(game->getHud().scoreLabel()->getString(), std::to_string(c.score));
    }
}

TEST_F(GamePlayTest, TheScoreLabelJumpsToTheOldTotalThenCountsUpOnePerTick) {
    play({row("rbrbrbrbrb")});
    Bubble* anyBubble = game->getBubbleLayer()->getBubbleList().front().get();
    const int before = m_nScore;
    game->computeScore(1, anyBubble);
    game->computeScore(2, anyBubble);  // the display jumps to before + 10 first
    EXPECT_EQ(m_nScore, before + 30);
    step();
    EXPECT_EQ(game->getHud().scoreLabel()->getString(), std::to_string(before + 11));
    step(18);
    EXPECT_EQ(game->getHud().scoreLabel()->getString(), std::to_string(before + 29));
    step(5);
    EXPECT_EQ(game->getHud().scoreLabel()->getString(), std::to_string(before + 30));
    game->computeScore(0, anyBubble);  // an ordinal below 1 scores nothing
    step();
    EXPECT_EQ(m_nScore, before + 30);
}

TEST_F(GamePlayTest, AGroupOfFiveAndThreeFallingScore180WithGreat) {
    // The straight shot touches (1, 5) and rests at (1, 4): its group is (1, 4) and the four
    // reds of row 0, the only anchors; the blue and the gold below then fall.
    record::record().set(record::kNutTotalCount, 40);
    play({row("...rrrr..."), row(".....bb..."), row("......n...")});
    fire({360, 800}, BUBBLE_RED);
    EXPECT_EQ(cellOf(shot.get()), (RowCol{1, 4}));
    EXPECT_EQ(game->getPendingClear().size(), 4u);  // one bubble every 0.03 s
    step(12);
    EXPECT_EQ(m_nScore, 10 + 4 * 20 + 3 * 30);
    EXPECT_TRUE(game->getBubbleLayer()->getBubbleList().empty());
    EXPECT_TRUE(played("great.mp3"));
    EXPECT_FALSE(played("good.mp3"));
    EXPECT_TRUE(boardShows("encourage_great.png"));
    EXPECT_EQ(m_nNutCount, 1);
    EXPECT_EQ(game->getHud().goldLabel()->getString(), "41");
}

TEST_F(GamePlayTest, FallingGoldIsSeenFallingWithTheOthersWhileItsCopyFlies) {
    play({row("...rrrr..."), row(".....bb..."), row("......n...")});
    const engine::Vec2 start = game->getBubbleLayer()->getBubbleAt({2, 6})->getPosition();
    fire({360, 800}, BUBBLE_RED);
    step(12);  // the clear is over and the rest has begun to fall
    EXPECT_EQ(m_nNutCount, 1);
    step(12);  // the collected gold itself has faded off the board
    engine::Node* falling = shownPicture("bubble_gold.png");
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ(dynamic_cast<Bubble*>(falling), nullptr);    // the picture, not the bubble
    EXPECT_NEAR(falling->getPosition().x, start.x, 8.0f);  // the landing ripple may lean it
    EXPECT_LT(falling->getPosition().y, start.y - 1);
    EXPECT_GT(falling->getOpacity(), 0);
    const engine::Ref<engine::Node> held = falling;
    step(90);  // the longest fall, 1.5 s
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_EQ(m_nNutCount, 1);  // the picture pays nothing more
}

TEST_F(GamePlayTest, ARainbowOnTheBoardJoinsTheGroup) {
    play({row(".....r....")});
    place({0, 4}, BUBBLE_RAINBOW);
    fire({360, 800}, BUBBLE_RED);
    EXPECT_EQ(cellOf(game->getHitBubble()), (RowCol{0, 4}));
    step(10);
    EXPECT_EQ(m_nScore, 50);
    EXPECT_TRUE(game->getBubbleLayer()->getBubbleList().empty());
}

TEST_F(GamePlayTest, AClearLiftsTheBoardTwentyExceptAtHeightZero) {
    for (float start : {384.0f, 0.0f}) {
        SCOPED_TRACE(start);
        play({row("....rr..bb"), row("........b.")});
        game->getBubbleLayer()->setPositionY(start);
        fire({360, 800}, BUBBLE_RED);
        EXPECT_EQ(m_nScore, 10);  // the first of three is gone at once
        step(31);
        game->unschedule(&GameScene::bubbleDownUpdate);
        EXPECT_NEAR(game->getBubbleLayer()->getPositionY(), start == 0 ? 0 : start + 20, 0.3);
        m_nScore = 0;
    }
}

TEST_F(GamePlayTest, TheBarrelTurnsTowardTheTouch) {
    play({row("rrrrrrrrrr")});
    struct Case {
        engine::Vec2 touch;
        float angle;
    };
    for (Case c :
         {Case{{360, 800}, 0}, Case{{560, 413.33333f}, 45}, Case{{160, 413.33333f}, -45}}) {
        director().queueTouch(engine::TouchPhase::Began, c.touch);
        step();
        EXPECT_NEAR(game->getCannon().barrel()->getRotation(), c.angle, 0.001);
        EXPECT_NEAR(game->getAimGuide()->getRotation(), c.angle, 0.001);
        // Released below the danger line: nothing is fired.
        director().queueTouch(engine::TouchPhase::Ended, {360, 100});
        step(5);
        EXPECT_FALSE(game->isFlying());
        EXPECT_EQ(game->getReadyBubble()->getParent(), game);
    }
}

TEST_F(GamePlayTest, LevelOneSinks150UnitsInTenSeconds) {
    play({row("rbrbrbrbrb")}, false);
    game->unschedule(&GameScene::checkBubbleLayer);
    const float before = game->getBubbleLayer()->getPositionY();
    step(600);
    EXPECT_NEAR(before - game->getBubbleLayer()->getPositionY(), 150, 0.05);
}

TEST_F(GamePlayTest, ABoardHanging900AboveTheLineIsPulledDown272) {
    play({row("rbrbrbrbrb")}, false);
    game->unschedule(&GameScene::bubbleDownUpdate);
    const float line = game->getDescent().line()->getPositionY() +
                       game->getDescent().line()->getContentSize().height * 0.5f;
    const float bubbleY = getPosByRowAndCol(0, 0, 1280).y;
    game->getBubbleLayer()->setPositionY(900 + line + 34 - bubbleY);
    const float start = game->getBubbleLayer()->getPositionY();
    step(90);
    EXPECT_NEAR(start - game->getBubbleLayer()->getPositionY(), 272, 0.01);
    step(60);  // 628 above the line: no second pull
    EXPECT_NEAR(game->getDescent().lowestGap(), 900 - 272, 0.01);
    EXPECT_NEAR(start - game->getBubbleLayer()->getPositionY(), 272, 0.01);
}

TEST_F(GamePlayTest, ABubbleAtTheLineLosesEvenWhileAClearRuns) {
    play({row("...rrrr..."), row(".....bb...")});
    fire({360, 800}, BUBBLE_RED);
    ASSERT_FALSE(game->getPendingClear().empty());
    // The board drops (the clear's lift stopped) until the blue bubble at (1, 6) touches the
    // line's centre.
    game->getBubbleLayer()->stopAllActions();
    const float line = game->getDescent().line()->getPositionY();
    game->getBubbleLayer()->setPositionY(line - (getPosByRowAndCol(1, 6, 1280).y - 34) - 0.5f);
    step();
    EXPECT_EQ(game->getGameState(), GameState::Lost);
    EXPECT_TRUE(played("sounds/gameOver.mp3"));
    EXPECT_FALSE(game->getPendingClear().empty());  // the clear stopped with the level
    step(3);
    EXPECT_LT(game->getDescent().rowCursor(), 0);
    step(90);
    EXPECT_EQ(logCount("level-failed dialog"), 1);
    EXPECT_TRUE(game->getBubbleLayer()->getBubbleList().empty());
}

TEST_F(GamePlayTest, ClearingTheLastBubblesWinsWhileTheyStillFall) {
    play({row("...rrrr..."), row(".....bb...")});
    fire({360, 800}, BUBBLE_RED);
    step(12);
    EXPECT_TRUE(played("sounds/guzhang.mp3"));
    EXPECT_EQ(game->getGameState(), GameState::Shot);  // a win keeps the state
    bool stillFalling = false;
    for (const auto& child : game->getBubbleLayer()->getChildren()) {
        stillFalling |= dynamic_cast<Bubble*>(child.get()) && child->numberOfRunningActions() > 0;
    }
    EXPECT_TRUE(stillFalling);
    EXPECT_EQ(logCount("gamewin"), 0);
    step(62);
    EXPECT_EQ(logCount("gamewin"), 1);
}

struct Nearest {
    float wall;
    float top;
};

// Watches a picture through its whole life, checking at every frame that it lies whole inside
// `area`; how close it came to a side wall and to the top.
Nearest watchInside(const engine::Ref<engine::Node>& picture, engine::Rect area,
                    const std::function<void()>& step) {
    Nearest nearest{area.size.width, area.size.height};
    for (int frame = 0; frame < 150 && picture->getParent(); ++frame) {
        const engine::Size size = picture->getContentSize();
        const engine::Vec2 low = picture->convertToWorldSpace({0, 0});
        const engine::Vec2 high = picture->convertToWorldSpace({size.width, size.height});
        EXPECT_GE(low.x, area.minX() - 0.01f) << "frame " << frame;
        EXPECT_LE(high.x, area.maxX() + 0.01f) << "frame " << frame;
        EXPECT_GE(low.y, area.minY() - 0.01f) << "frame " << frame;
        EXPECT_LE(high.y, area.maxY() + 0.01f) << "frame " << frame;
        nearest.wall = std::min({nearest.wall, low.x - area.minX(), area.maxX() - high.x});
        nearest.top = std::min(nearest.top, area.maxY() - high.y);
        step();
    }
    EXPECT_EQ(picture->getParent(), nullptr);  // the whole life of the picture was watched
    return nearest;
}

float nearestWallOf(const engine::Ref<engine::Node>& picture, const std::function<void()>& step) {
    return watchInside(picture, VisibleRect::getVisibleRect(), step).wall;
}

// The screen below the top bar, which is drawn over the board.
engine::Rect belowTheTopBar(const GameScene& game) {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const float barBottom = game.getHud().goldIcon()->getParent()->convertToWorldSpace({0, 0}).y;
    return {visible.origin.x, visible.origin.y, visible.size.width, barBottom - visible.minY()};
}

struct WallCase {
    float x;
    const char* wall;
};

std::vector<WallCase> wallCases() {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    return {{visible.minX() + 5, "left"}, {visible.maxX() - 5, "right"}};
}

// The praise word of a shot that landed at a wall: seen whole at every frame of its swell and
// rise, and moved no further than that takes (at its biggest it touches the wall).
TEST_F(GamePlayTest, APraiseWordAtAWallStaysWhollyOnTheScreen) {
    for (const WallCase& c : wallCases()) {
        SCOPED_TRACE(c.wall);
        play({row("rbrbrbrbrb")});
        engine::Node* board = game->getBubbleLayer();
        game->congratulation(board->convertToNodeSpace({c.x, VisibleRect::getVisibleRect().midY()}),
                             8);
        // Held so that its removal at the end can be seen.
        const engine::Ref<engine::Node> word = shownPicture("encourage_great.png");
        ASSERT_NE(word, nullptr);
        EXPECT_LT(nearestWallOf(word, [] { step(); }), 3.0f);
    }
}

// The points a bubble at a wall wins float up seen whole, as the praise does.
TEST_F(GamePlayTest, PointsWonAtAWallStayWhollyOnTheScreen) {
    for (const WallCase& c : wallCases()) {
        SCOPED_TRACE(c.wall);
        play({row("rbrbrbrbrb")});
        engine::Node* board = game->getBubbleLayer();
        engine::Ref<Bubble> bubble = Bubble::createWithKind(BUBBLE_RED);
        bubble->setPosition(board->convertToNodeSpace({c.x, VisibleRect::getVisibleRect().midY()}));
        game->computeScore(1, bubble.get());
        const engine::Ref<engine::Node> points = shownPicture(scorePictureForOrdinal(1));
        ASSERT_NE(points, nullptr);
        EXPECT_LT(nearestWallOf(points, [] { step(); }), 3.0f);
    }
}

// A shot landing in the top row is praised below the top bar: seen whole under it through its
// swell and rise, and moved no lower than that takes (at its highest it touches the bar).
TEST_F(GamePlayTest, APraiseWordAtTheTopRowStaysBelowTheTopBar) {
    play({row("rbrbrbrbrb")});
    const engine::Rect area = belowTheTopBar(*game);
    ASSERT_LT(area.maxY(), VisibleRect::getVisibleRect().maxY());
    engine::Node* board = game->getBubbleLayer();
    game->congratulation(board->convertToNodeSpace({360, area.maxY() - 10}), 8);
    const engine::Ref<engine::Node> word = shownPicture("encourage_great.png");
    ASSERT_NE(word, nullptr);
    EXPECT_LT(watchInside(word, area, [] { step(); }).top, 3.0f);
}

// The points of a bubble in the top row float up below the top bar as the praise does.
TEST_F(GamePlayTest, PointsWonAtTheTopRowStayBelowTheTopBar) {
    play({row("rbrbrbrbrb")});
    const engine::Rect area = belowTheTopBar(*game);
    engine::Node* board = game->getBubbleLayer();
    engine::Ref<Bubble> bubble = Bubble::createWithKind(BUBBLE_RED);
    bubble->setPosition(board->convertToNodeSpace({360, area.maxY() - 10}));
    game->computeScore(1, bubble.get());
    const engine::Ref<engine::Node> points = shownPicture(scorePictureForOrdinal(1));
    ASSERT_NE(points, nullptr);
    EXPECT_LT(watchInside(points, area, [] { step(); }).top, 3.0f);
}

// A shot that clears the whole top row: each of the eleven bubbles shows its own points, every
// one below the top bar and on the screen through its whole float, none running into the
// points of a neighbour beside it, and the score is the sum of the table's points.
TEST_F(GamePlayTest, ABigClearAtTheTopRowShowsEachBubblesPointsApartAndWhole) {
    play({row("rrrrrrrrrr")});
    const engine::Rect area = belowTheTopBar(*game);
    fire({360, 800}, BUBBLE_RED);
    std::set<const engine::Node*> seen;
    auto pointsShown = [&] {
        std::vector<engine::Rect> boxes;
        for (const auto& child : game->getFloatLayer()->getChildren()) {
            const std::string image = engine::dumpTree(*child).value("image", std::string());
            if (image.rfind("digital_", 0) != 0) continue;
            seen.insert(child.get());
            const engine::Size size = child->getContentSize();
            const engine::Vec2 low = child->convertToWorldSpace({0, 0});
            const engine::Vec2 high = child->convertToWorldSpace({size.width, size.height});
            boxes.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
        }
        return boxes;
    };
    for (int frame = 0; frame < 300; ++frame) {
        const std::vector<engine::Rect> boxes = pointsShown();
        if (boxes.empty() && !seen.empty()) break;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const engine::Rect& a = boxes[i];
            EXPECT_GE(a.minX(), area.minX() - 0.01f) << "frame " << frame;
            EXPECT_LE(a.maxX(), area.maxX() + 0.01f) << "frame " << frame;
            EXPECT_LE(a.maxY(), area.maxY() + 0.01f) << "frame " << frame;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const engine::Rect& b = boxes[j];
                const bool apart = a.maxX() <= b.minX() + 0.5f || b.maxX() <= a.minX() + 0.5f ||
                                   a.maxY() <= b.minY() + 0.5f || b.maxY() <= a.minY() + 0.5f;
                EXPECT_TRUE(apart)
                    << "frame " << frame << ": points at " << a.midX() << ", " << a.midY()
                    << " and " << b.midX() << ", " << b.midY() << " run into each other";
            }
        }
        step();
    }
    EXPECT_EQ(seen.size(), 11u) << "one number per bubble";
    int expected = 0;
    for (int ordinal = 1; ordinal <= 11; ++ordinal) expected += pointsForOrdinal(ordinal);
    EXPECT_EQ(expected, 10 + 4 * 20 + 5 * 30 + 40);
    EXPECT_EQ(m_nScore, expected);
}

// In the middle of the screen, clear of the walls and of the top bar.
TEST_F(GamePlayTest, APraiseWordAwayFromTheWallsStaysWhereTheShotLanded) {
    play({row("rbrbrbrbrb")});
    const engine::Vec2 point =
        game->getBubbleLayer()->convertToNodeSpace({360, VisibleRect::getVisibleRect().midY()});
    game->congratulation(point, 8);
    engine::Node* word = shownPicture("encourage_great.png");
    ASSERT_NE(word, nullptr);
    // Where the shot landed on the screen, whichever layer it floats on.
    const engine::Vec2 shown = word->getParent()->convertToWorldSpace(word->getPosition());
    const engine::Vec2 landed = game->getBubbleLayer()->convertToWorldSpace(point);
    EXPECT_FLOAT_EQ(shown.x, landed.x);
    EXPECT_FLOAT_EQ(shown.y, landed.y);
}

}  // namespace
