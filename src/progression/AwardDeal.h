// The random side of a deal of treasure boxes: a shuffle of n numbers, and the seeding of the
// game's generator for it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace awards {

// 0 to n - 1 in a random order made from the values `draw` gives (each 0 or more): for k from n
// down to 1, the draw modulo k picks one of the k numbers not yet placed for place k - 1.
std::vector<int> noRepeatRandom(int n, const std::function<long()>& draw);

// Seeds the game's generator with `nowSeconds` for a deal, unless a deal already seeded it in
// that same second: two deals a second apart (or a scripted clock that stands still) then
// still differ, while a run from a fixed clock deals the same boxes every time.
void seedForDeal(std::int64_t nowSeconds);
// Forgets the last deal's second (for a reset game).
void forgetDealSeed();

}  // namespace awards
