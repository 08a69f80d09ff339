// The shuffle and the seed of a deal.
#include "progression/AwardDeal.h"

#include <cstdlib>
#include <numeric>
#include <optional>

namespace awards {
namespace {

// Shuffles numbers through a caller's draw and seeds the lrand48 generator, remembering the last
// second used.
std::optional<std::int64_t>& lastSeed() {
    static std::optional<std::int64_t> second;
    return second;
}

}  // namespace

std::vector<int> noRepeatRandom(int n, const std::function<long()>& draw) {
    std::vector<int> work(static_cast<std::size_t>(n));
    std::iota(work.begin(), work.end(), 0);
    std::vector<int> result(work.size());
    for (int k = n; k >= 1; --k) {
        const auto r = static_cast<std::size_t>(draw() % k);
        result[static_cast<std::size_t>(k - 1)] = work[r];
        // The last unplaced number fills the gap. For n = 3 and draws 4, 1, 0 the places fill from
        // the end with 1, 2, 0, giving 0, 2, 1.
        work[r] = work[static_cast<std::size_t>(k - 1)];
    }
    return result;
}

void seedForDeal(std::int64_t nowSeconds) {
    // An empty optional equals no number, so the first deal seeds.
    if (lastSeed() == nowSeconds) return;
    lastSeed() = nowSeconds;
    srand48(static_cast<long>(nowSeconds));
}

void forgetDealSeed() {
    lastSeed().reset();
}

}  // namespace awards
