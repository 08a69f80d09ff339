// The rules of the pre-level dialog: which boosters are offered, marking them against the gold
// not yet reserved, and what buying the marked ones does to the gold and the stocks. Plain
// values in and out, so tests call them without a dialog.
#pragma once

#include <array>
#include <vector>

#include "specials/BoosterRules.h"

namespace prelevel {

inline constexpr int kOfferCount = 3;
inline constexpr int kSlotCount = record::kBoosterCount;

// A random order of 0 to n - 1 from the game's generator seeded with `seed` (lrand48 modulo
// the shrinking count, as every draw of the game does), each entry logged as "0--N::%d ".
std::vector<int> shuffledSlots(int n, long seed);

// The seed of the next offer: the wall clock's seconds plus the number of offers drawn before in
// this run. A run from a fixed clock deals the same offers every time, and two dialogs opened
// within one second still deal afresh.
long nextOfferSeed();
// Back to the first offer of a run (tests).
void resetOfferSeeds();

// myRandom: shuffledSlots with the next offer's seed.
std::vector<int> myRandom(int n);

// How many slots the offer draws from: the unlocked ones, and never fewer than the three offered
// (the boosters unlock in slot order, so with fewer unlocked the first three are shown anyway).
int offerPool(int unlockedCount);

// The marks of one dialog and the gold they have not reserved.
struct Marks {
    std::array<bool, kSlotCount> marked{};
    int available = 0;
};
enum class MarkResult { Marked, Unmarked, ShortOfGold };
// Marks an unmarked slot when the gold not yet reserved covers its price, or unmarks a marked
// one and gives its price back.
MarkResult toggleMark(Marks& marks, int slot);

// What the record holds before and after the play button.
struct Goods {
    int gold = 0;
    std::array<int, kSlotCount> stocks{};
};
// Each marked slot in order bought for its price, while the gold (read afresh for each) still
// covers it; a slot it no longer covers is skipped. A stock below 0 counts as empty.
Goods buyMarked(const Goods& before, const std::array<bool, kSlotCount>& marked);

}  // namespace prelevel
