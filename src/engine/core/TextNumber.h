// Reading numbers out of text the lenient way saved data needs: the leading number, or zero.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Skips leading blanks, then reads an optional sign and the decimal digits that follow; text
// without leading digits reads 0 ("12ab" -> 12, "-7" -> -7, "x1" -> 0). Saturates at the
// int64 range.
std::int64_t leadingInteger(std::string_view text);

// Like leadingInteger but also reads a fraction and exponent ("2.5e1x" -> 25); 0 without a
// leading number.
double leadingReal(std::string_view text);

// Clamps to int, truncating toward zero; NaN reads 0.
int clampToInt(std::int64_t value);
std::int64_t truncateToInteger(double value);

}  // namespace engine
