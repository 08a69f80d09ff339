// Stepping the 48-bit generator's state.
#include "play/rules/Rand48.h"

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (1ull << 48) - 1;

}  // namespace

std::uint64_t rand48Next(std::uint64_t state) {
    // The product wraps modulo 2^64, which 2^48 divides, so masking afterwards still gives the
    // exact 48-bit result.
    return (state * kMultiplier + kIncrement) & kMask;
}

std::uint64_t rand48After(std::uint64_t state, int draws) {
    for (int i = 0; i < draws; ++i) state = rand48Next(state);
    return state;
}

std::optional<int> rand48DrawsBetween(std::uint64_t from, std::uint64_t to) {
    // Equality is tested before stepping, so equal states give 0 and a count of exactly
    // kMostDrawsCounted is still found.
    for (int draws = 0; draws <= kMostDrawsCounted; ++draws) {
        if (from == to) return draws;
        from = rand48Next(from);
    }
    return std::nullopt;
}
