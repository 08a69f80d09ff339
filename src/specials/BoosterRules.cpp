// The booster table's lookups, the unlock rule, the purchase and the push-up's height.
#include "specials/BoosterRules.h"

namespace {

constexpr float kPushUpGap = 200;

}  // namespace

std::optional<int> boosterIndex(int tag) {
    const int index = tag - kFirstBoosterTag;
    if (index < 0 || index >= static_cast<int>(kBoosterSlots.size())) return std::nullopt;
    return index;
}

bool isShotBooster(int tag) {
    return boosterIndex(tag) && tag < kFreezeTag;
}

bool unlockDue(int curLevel, int passLevel, int unlockLevel) {
    // With unlockLevel 5, level 5 is due while passLevel is 5; once passLevel is 6 it is a replay.
    return curLevel >= passLevel && curLevel == unlockLevel;
}

Purchase buyOneUnit(int gold, int price, int stock) {
    // Gold equal to the price is enough: 5 gold at price 5 leaves 0. A stock of -3 becomes 1.
    if (gold < price) return {false, gold, stock};
    return {true, gold - price, (stock < 0 ? 0 : stock) + 1};
}

int pushUpTarget(float visibleHeight, float lowestY) {
    // A height of 1136 and a lowest bubble at 300.5 give 635.5, cut to 635.
    return static_cast<int>(visibleHeight - lowestY - kPushUpGap);
}
