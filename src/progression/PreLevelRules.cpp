// The pre-level dialog's offers, marks and purchase.
#include "progression/PreLevelRules.h"

#include <stdlib.h>

#include <algorithm>
#include <cassert>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace prelevel {
namespace {

// Deals a dialog's boosters, reserves gold for the marked ones and works out what buying them
// leaves. A deal is a shuffle seeded by the clock plus this counter. Marks change their own copy
// of the gold, while buyMarked starts from the goods it is given and checks each price again.
long offersDrawn = 0;

}  // namespace

std::vector<int> shuffledSlots(int n, long seed) {
    srand48(seed);
    // A negative n would turn into a huge size; as 0 it gives an empty order.
    std::vector<int> work(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) work[static_cast<std::size_t>(i)] = i;
    std::vector<int> result(work.size());
    // The last live entry fills the gap a draw leaves. With n = 3 and r = 0, result[2] becomes 0,
    // work becomes 2, 1, 2, and the next draw picks from its first two.
    for (int m = n; m >= 1; --m) {
        const auto r = static_cast<std::size_t>(lrand48() % m);
        const auto last = static_cast<std::size_t>(m - 1);
        result[last] = work[r];
        work[r] = work[last];
    }
    for (int entry : result) engine::log("0--N::%d ", entry);
    return result;
}

long nextOfferSeed() {
    return static_cast<long>(engine::Clock::epochSeconds()) + offersDrawn++;
}

void resetOfferSeeds() {
    offersDrawn = 0;
}

std::vector<int> myRandom(int n) {
    return shuffledSlots(n, nextOfferSeed());
}

int offerPool(int unlockedCount) {
    return std::max(unlockedCount, kOfferCount);
}

MarkResult toggleMark(Marks& marks, int slot) {
    assert(slot >= 0 && slot < kSlotCount);
    const auto i = static_cast<std::size_t>(slot);
    const int price = record::kBoosters[i].price;
    if (marks.marked[i]) {
        marks.marked[i] = false;
        marks.available += price;
        return MarkResult::Unmarked;
    }
    if (marks.available < price) return MarkResult::ShortOfGold;
    marks.available -= price;
    marks.marked[i] = true;
    return MarkResult::Marked;
}

Goods buyMarked(const Goods& before, const std::array<bool, kSlotCount>& marked) {
    Goods after = before;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        // Skipping does not end the loop: with 100 gold and marked prices of 120 then 80, the
        // second is still bought.
        if (!marked[i] || after.gold < record::kBoosters[i].price) continue;
        after.gold -= record::kBoosters[i].price;
        // A stock below 0 (a damaged record) counts as empty, as on the booster bar, so the gold
        // paid always buys a unit the player can use.
        after.stocks[i] = std::max(after.stocks[i], 0) + 1;
    }
    return after;
}

}  // namespace prelevel
