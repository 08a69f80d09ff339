// The pre-level dialog's rules: the offers dealt, the marks against the gold not yet reserved,
// and the purchase of the marked boosters.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Clock.h"
#include "progression/PreLevelRules.h"
#include "shell/GameReset.h"

namespace {

using prelevel::Goods;
using prelevel::MarkResult;
using prelevel::Marks;

TEST(PreLevelRules, AnOfferIsAPermutationThatTheSeedFixes) {
    for (int n : {3, 4, 6}) {
        for (long seed : {1L, 1714550400L, 99999L}) {
            std::vector<int> order = prelevel::shuffledSlots(n, seed);
            EXPECT_EQ(order, prelevel::shuffledSlots(n, seed));
            std::sort(order.begin(), order.end());
            std::vector<int> all(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) all[static_cast<std::size_t>(i)] = i;
            EXPECT_EQ(order, all) << n << " " << seed;
        }
    }
}

TEST(PreLevelRules, OffersFollowTheClockAndStillDifferWithinOneSecond) {
    shell::resetGameForTests();
    engine::Clock::setLocalTime(2026, 5, 1, 9, 30, 0);
    std::vector<std::vector<int>> firstRun;
    for (int i = 0; i < 6; ++i) firstRun.push_back(prelevel::myRandom(6));
    // Six deals in the same second are not all one deal.
    EXPECT_GT(std::set<std::vector<int>>(firstRun.begin(), firstRun.end()).size(), 1u);
    // A second run from the same clock deals the same offers in the same order.
    prelevel::resetOfferSeeds();
    for (const std::vector<int>& deal : firstRun) EXPECT_EQ(prelevel::myRandom(6), deal);
    shell::resetGameForTests();
}

TEST(PreLevelRules, TheFirstThreeSlotsAreOfferedWhileFewerAreUnlocked) {
    EXPECT_EQ(prelevel::offerPool(0), 3);
    EXPECT_EQ(prelevel::offerPool(2), 3);
    EXPECT_EQ(prelevel::offerPool(3), 3);
    EXPECT_EQ(prelevel::offerPool(6), 6);
}

TEST(PreLevelRules, MarksReserveGoldAndUnmarkingGivesItBack) {
    // 20 gold, offers of 5, 15 and 25 (slots 0, 1, 2).
    Marks marks;
    marks.available = 20;
    struct Step {
        int slot;
        MarkResult result;
        int available;
    };
    for (Step s : {Step{0, MarkResult::Marked, 15}, Step{1, MarkResult::Marked, 0},
                   Step{2, MarkResult::ShortOfGold, 0}, Step{1, MarkResult::Unmarked, 15},
                   Step{2, MarkResult::ShortOfGold, 15}, Step{0, MarkResult::Unmarked, 20},
                   Step{2, MarkResult::ShortOfGold, 20}}) {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(prelevel::toggleMark(marks, s.slot), s.result);
        EXPECT_EQ(marks.available, s.available);
    }
    EXPECT_EQ(marks.marked, (std::array<bool, 6>{}));
}

TEST(PreLevelRules, ThePurchaseBuysEachMarkedSlotTheGoldStillCovers) {
    struct Case {
        int gold;
        std::array<bool, 6> marked;
        std::array<int, 6> stocks;
        Goods after;
    };
    const std::array<bool, 6> none{};
    for (Case c :
         {Case{100, none, {1, 2, 3, 4, 5, 6}, {100, {1, 2, 3, 4, 5, 6}}},
          Case{100, {true, true, false, false, false, false}, {}, {80, {1, 1, 0, 0, 0, 0}}},
          // 45 gold, in slot order: 5, 15 and 25 go; the 40 is no longer covered.
          Case{45, {true, true, true, true, false, false}, {}, {0, {1, 1, 1, 0, 0, 0}}},
          Case{79, {false, false, false, false, false, true}, {}, {79, {}}},
          Case{80,
               {false, false, false, false, false, true},
               {0, 0, 0, 0, 0, -4},
               {0, {0, 0, 0, 0, 0, 1}}}}) {
        const Goods after = prelevel::buyMarked(Goods{c.gold, c.stocks}, c.marked);
        EXPECT_EQ(after.gold, c.after.gold);
        EXPECT_EQ(after.stocks, c.after.stocks);
    }
}

}  // namespace
