// The booster table's rules: which tags are boosters, when a booster unlocks, what one purchase
// does to gold and stock, and where the push-up puts the board.
#include <gtest/gtest.h>

#include "specials/BoosterRules.h"

namespace {

TEST(BoosterRules, TagsNameTheSixSlotsAndTheFirstFourLoadShots) {
    struct Case {
        int tag;
        bool booster, shot;
    };
    for (Case c : {Case{607, false, false}, Case{608, true, true}, Case{611, true, true},
                   Case{612, true, false}, Case{613, true, false}, Case{614, false, false}}) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(boosterIndex(c.tag).has_value(), c.booster);
        EXPECT_EQ(isShotBooster(c.tag), c.shot);
    }
    EXPECT_EQ(boosterIndex(610), 2);
}

TEST(BoosterRules, ABoosterUnlocksOnItsLevelOnlyWhileThatLevelIsNotYetPassed) {
    struct Case {
        int curLevel, passLevel, unlockLevel;
        bool due;
    };
    for (Case c : {Case{2, 2, 2, true},   // the rainbow's level, first time
                   Case{2, 0, 2, true},   // reached beyond the frontier (a damaged record)
                   Case{2, 3, 2, false},  // a replay after passing it
                   Case{3, 3, 2, false},  // past its level: locked for good
                   Case{1, 1, 2, false},  // not there yet
                   Case{30, 30, 30, true}}) {
        SCOPED_TRACE(testing::Message()
                     << c.curLevel << " " << c.passLevel << " " << c.unlockLevel);
        EXPECT_EQ(unlockDue(c.curLevel, c.passLevel, c.unlockLevel), c.due);
    }
}

TEST(BoosterRules, OnePurchaseTakesThePriceAndGivesOneUnit) {
    struct Case {
        int gold, price, stock;
        Purchase after;
    };
    for (Case c : {Case{5, 5, 0, {true, 0, 1}},   // just enough
                   Case{4, 5, 0, {false, 4, 0}},  // one short: nothing changes
                   Case{100, 80, 0, {true, 20, 1}},
                   Case{50, 15, -3, {true, 35, 1}},  // a damaged negative stock buys one unit
                   Case{0, 5, 2, {false, 0, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.gold << " " << c.price << " " << c.stock);
        const Purchase p = buyOneUnit(c.gold, c.price, c.stock);
        EXPECT_EQ(p.bought, c.after.bought);
        EXPECT_EQ(p.gold, c.after.gold);
        EXPECT_EQ(p.stock, c.after.stock);
    }
}

TEST(BoosterRules, PushUpPutsTheLowestBubble200BelowTheTop) {
    struct Case {
        float height, lowestY;
        int target;
    };
    // A low board rises; one already higher than the target comes down to it; fractions are
    // cut toward zero on either side of 0.
    for (Case c : {Case{1280, 600, 480}, Case{1280, 1000, 80}, Case{1280, 1180.5f, -100},
                   Case{1280, 1079.6f, 0}, Case{1280, 1080.4f, 0}}) {
        SCOPED_TRACE(c.lowestY);
        EXPECT_EQ(pushUpTarget(c.height, c.lowestY), c.target);
    }
}

}  // namespace
