// The first press of a new player: the hand that shows level 1 how to aim until the first shot
// leaves (and never again), and the danger line's pulse under a press that aims nothing.
#include <gtest/gtest.h>

#include "game/play/GamePlayFixture.h"
#include "play/rules/Aim.h"
#include "play/scene/FirstPressHand.h"
#include "record/PlayerRecord.h"

namespace {

using playtest::GamePlayTest;
using playtest::row;

class FirstPressTest : public GamePlayTest {
  protected:
    GameScene* playLevel(int number) {
        writeLevel(number, playtest::levelPlist({row("rrbbrrbbrr")}));
        EXPECT_TRUE(openLevel(number));
        step();
        game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
        tap({360, 800});
        EXPECT_EQ(game->getGameState(), GameState::Playing);
        return game;
    }
    // The hand on the scene: the one the scene holds, and the only child with its tag.
    engine::Node* handOnScene() const { return game->getChildByTag(kFirstPressHandTag); }
};

TEST_F(FirstPressTest, TheHandTeachesLevelOneUntilTheFirstShotLeavesAndNeverComesBack) {
    playLevel(1);
    engine::Sprite* hand = game->getFirstPressHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(handOnScene(), hand);
    // It moves: pressing on one point above the line and dragging toward another.
    const engine::Vec2 first = hand->getPosition();
    EXPECT_GT(first.y, kDangerLineY);
    step(60);
    EXPECT_NE(hand->getPosition(), first);
    EXPECT_GT(hand->getPosition().y, kDangerLineY);

    // A press let go below the line fires nothing: the hand stays.
    director().queueTouch(engine::TouchPhase::Began, {360, 800});
    step();
    director().queueTouch(engine::TouchPhase::Ended, {360, 200});
    step();
    EXPECT_NE(game->getFirstPressHand(), nullptr);
    EXPECT_FALSE(record::record().get(record::kFirstShotFired));

    fire({360, 900});
    EXPECT_EQ(game->getFirstPressHand(), nullptr);
    EXPECT_EQ(handOnScene(), nullptr);
    EXPECT_TRUE(record::record().get(record::kFirstShotFired));

    playLevel(1);
    EXPECT_EQ(game->getFirstPressHand(), nullptr);
    EXPECT_EQ(handOnScene(), nullptr);
}

TEST_F(FirstPressTest, TheHandIsOnlyForLevelOneOfANewRecord) {
    struct Case {
        const char* what;
        int level;
        int passLevel;
        bool fired;
        bool shown;
    };
    const Case cases[] = {
        {"level 1 of a new record", 1, 0, false, true},
        {"level 2", 2, 0, false, false},
        {"level 1 replayed after passing it", 1, 1, false, false},
        {"level 1 after a shot on some level", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        record::record().set(record::kPassLevel, c.passLevel);
        record::record().set(record::kFirstShotFired, c.fired);
        playLevel(c.level);
        EXPECT_EQ(game->getFirstPressHand() != nullptr, c.shown) << c.what;
        EXPECT_EQ(handOnScene() != nullptr, c.shown) << c.what;
    }
}

TEST_F(FirstPressTest, APressBelowTheLinePulsesItOnceAndFiresNothing) {
    playLevel(1);
    engine::Sprite* line = game->getDescent().line();
    ASSERT_NE(line, nullptr);
    Bubble* ready = game->getReadyBubble();

    // Above the line the press aims: the line stays as it is.
    director().queueTouch(engine::TouchPhase::Began, {360, 800});
    step(4);
    EXPECT_FLOAT_EQ(line->getScaleY(), 1.0f);
    director().queueTouch(engine::TouchPhase::Ended, {360, 200});
    step();

    director().queueTouch(engine::TouchPhase::Began, {360, 250});
    step(6);
    const float swollen = line->getScaleY();
    EXPECT_GT(swollen, 1.5f);
    EXPECT_FLOAT_EQ(line->getScaleX(), 1.0f);
    director().queueTouch(engine::TouchPhase::Ended, {360, 250});
    step(30);
    EXPECT_FLOAT_EQ(line->getScaleY(), 1.0f) << "once, then settled";
    EXPECT_EQ(game->getGameState(), GameState::Playing);
    EXPECT_EQ(game->getReadyBubble(), ready) << "nothing was fired";
    // The danger line the end tests read did not move or grow.
    EXPECT_FLOAT_EQ(game->getDescent().line()->getPositionY(), kDangerLineY);
}

}  // namespace
