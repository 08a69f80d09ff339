// The booster table's lookups, the unlock rule, the purchase and the push-up's height.
#include "specials/BoosterRules.h"

namespace {

// Answers questions about boosters from the table record::kBoosters and does the sums for
// unlocking, buying and lifting the board. Lookups by tag go through boosterIndex, and nothing
// here changes the table or the record.
constexpr float kPushUpGap = 200;

}  // namespace

std::optional<int> boosterIndex(int tag) {
    for (int i = 0; i < record::kBoosterCount; ++i) {
        if (record::kBoosters[static_cast<std::size_t>(i)].tag == tag) return i;
    }
    return std::nullopt;
}

const record::Booster* boosterOf(int tag) {
    const std::optional<int> index = boosterIndex(tag);
    return index ? &record::kBoosters[static_cast<std::size_t>(*index)] : nullptr;
}

int boosterNumber(const record::Booster& booster) {
    // Works by address, so the booster has to be the table's own element; a copy would give a
    // meaningless number.
    return static_cast<int>(&booster - record::kBoosters.data()) + 1;
}

int boosterTag(record::BoosterEffect effect) {
    for (const record::Booster& booster : record::kBoosters) {
        if (booster.effect == effect) return booster.tag;
    }
    return 0;
}

int shotBoosterTag(int shotKind) {
    for (const record::Booster& booster : record::kBoosters) {
        if (booster.effect == record::BoosterEffect::Shot && booster.shotKind == shotKind) {
            return booster.tag;
        }
    }
    return 0;
}

bool isShotBooster(int tag) {
    const record::Booster* booster = boosterOf(tag);
    return booster && booster->effect == record::BoosterEffect::Shot;
}

bool unlockDue(int curLevel, int passLevel, int unlockLevel) {
    // With unlockLevel 5, starting level 5 at passLevel 5 unlocks; at passLevel 6 it does not.
    return curLevel >= passLevel && curLevel == unlockLevel;
}

Purchase buyOneUnit(int gold, int price, int stock) {
    if (gold < price) return {false, gold, stock};
    // A stock of -3 becomes 1, not -2.
    return {true, gold - price, (stock < 0 ? 0 : stock) + 1};
}

int pushUpTarget(float visibleHeight, float lowestY) {
    // Height 960 and lowestY 300.5 leave 459.5, so 459; lowestY 800 gives -40, a target below
    // zero.
    return static_cast<int>(visibleHeight - lowestY - kPushUpGap);
}
