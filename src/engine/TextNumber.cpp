// Lenient text-to-number rules shared by property lists and the promotion catalogue.
#include "engine/TextNumber.h"
#include "engine/FloatText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Turns the front of a text into a number without reporting failure: blanks are skipped, one sign
// is taken and whatever follows the number is ignored, with 0 as the answer when no number starts
// there. Two further helpers narrow a 64-bit integer to int and a double to 64 bits, stopping at
// the nearest limit instead of overflowing.
std::string_view skipBlanks(std::string_view text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

// Stops at the first non-digit, so " -42px" gives -42 and "12.9" gives 12; a lone sign gives 0.
std::int64_t leadingInteger(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. After 922337203685477580
        // a 7 still fits and gives the maximum, while an 8 saturates.
        if (value > (kMax - digit) / 10)
            return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

double leadingReal(std::string_view text) {
    text = skipBlanks(text);
    // from_chars refuses a leading '+', and would read "inf"/"nan"; only plain numbers count.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    // Looks past a minus so that "-inf" is turned away like "inf", while "-.5" goes on to the
    // parser.
    const std::size_t digitsAt = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (text.size() <= digitsAt ||
        !(std::isdigit(static_cast<unsigned char>(text[digitsAt])) || text[digitsAt] == '.')) {
        return 0.0;
    }
    double value = 0.0;
    const auto result = fromChars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        return text[0] == '-' ? -std::numeric_limits<double>::max()
                              : std::numeric_limits<double>::max();
    }
    return result.ec == std::errc() ? value : 0.0;
}

int clampToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::int64_t truncateToInteger(double value) {
    // NaN compares false with both limits and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace engine
