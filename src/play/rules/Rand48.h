// The game's random generator (libc's 48-bit lrand48 family) as plain arithmetic on its state, so
// the draws made between two moments can be counted and replayed without calling it.
#pragma once

#include <cstdint>
#include <optional>

// The largest count rand48DrawsBetween looks for.
inline constexpr int kMostDrawsCounted = 1000000;

// The state after one draw: x * 0x5DEECE66D + 0xB modulo 2^48, libc's default multiplier.
std::uint64_t rand48Next(std::uint64_t state);
// The state after `draws` draws.
std::uint64_t rand48After(std::uint64_t state, int draws);
// How many draws lead from `from` to `to`, when it is at most kMostDrawsCounted; none when the
// generator got to `to` some other way (it was seeded again).
std::optional<int> rand48DrawsBetween(std::uint64_t from, std::uint64_t to);
