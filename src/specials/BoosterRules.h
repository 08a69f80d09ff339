// The rules the boosters follow, over the booster table: which row a tag names, when a locked
// booster unlocks, what buying one unit with gold does, and how high the push-up lifts the
// board. Plain values in and out, so tests call them without a screen.
#pragma once

#include <optional>

#include "record/BoosterTable.h"

// The slot's index in the booster table for a booster tag; none for any other tag.
std::optional<int> boosterIndex(int tag);
// The booster's row for a tag; none for any other tag.
const record::Booster* boosterOf(int tag);
// The booster's number in the record's family (its index plus one).
int boosterNumber(const record::Booster& booster);
// The tag of the booster with this board effect, or of the shot that loads this bubble kind; 0
// when the table has none.
int boosterTag(record::BoosterEffect effect);
int shotBoosterTag(int shotKind);
// A shot booster loads a special shot; the others act on the board at once.
bool isShotBooster(int tag);

// A locked booster unlocks when its level is started while that level is the first one not yet
// passed, or beyond it; a replay of a passed level unlocks nothing.
bool unlockDue(int curLevel, int passLevel, int unlockLevel);

// One unit bought for `price` out of `gold` when the stock is empty. A stock below 0 (a damaged
// record) counts as empty: one purchase gives one unit, never a run of them.
struct Purchase {
    bool bought;
    int gold;
    int stock;
};
Purchase buyOneUnit(int gold, int price, int stock);

// Where the push-up moves the board layer so that the lowest bubble, at `lowestY` in the board,
// sits 200 units below the top of a visible area `visibleHeight` high (single precision,
// truncated toward zero).
int pushUpTarget(float visibleHeight, float lowestY);
