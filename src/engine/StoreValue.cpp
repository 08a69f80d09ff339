// The store's value conversions, locale-independent and saturating.
#include "engine/StoreValue.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/FloatText.h"
#include "engine/TextNumber.h"

namespace engine {
namespace {

// Reads a stored value as the type the caller wants, whatever type it was stored as. The four
// conversions test for integer, bool and float in turn and leave text for last, where the prefix
// helpers parse its start; an empty optional means the value has no such reading. columnValue
// works the other way, building a value from a SQLite row and the name of its type.
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
// Held in 64 bits so that adding one, as integerPrefix does, cannot overflow.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::string_view skipSpace(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    return text.substr(i);
}

// Optional sign and leading decimal digits; saturates instead of overflowing.
std::optional<std::int32_t> integerPrefix(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    size_t digits = 0;
    for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
        // Capped at 2147483648, one past the largest positive value, so "-2147483648" comes out
        // exact while "99999999999" clamps to 2147483647. The cap also keeps the next
        // multiplication by ten well inside 64 bits.
        magnitude = std::min<std::int64_t>(magnitude * 10 + (text[digits] - '0'), kIntMax + 1);
    }
    // A lone sign, blank text or "abc" gives no value rather than 0; "12ab" gives 12.
    if (digits == 0) return std::nullopt;
    return clampToInt(negative ? -magnitude : magnitude);
}

// The longest leading decimal number (locale-independent); "1.5x" reads 1.5.
std::optional<double> numberPrefix(std::string_view text) {
    text = skipSpace(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = fromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The casts matter: tolower is undefined for negative char values, which bytes above 127
        // can be.
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::optional<std::int32_t> asInteger(const StoreValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&v)) {
        // NaN must leave here, since it would pass through the clamp and the cast to an integer
        // would be undefined.
        if (std::isnan(*f)) return std::nullopt;
        // Drops the fraction towards zero, so -2.7 gives -2. The work is in double because float
        // cannot hold 2147483647 exactly.
        double t = std::trunc(static_cast<double>(*f));
        return static_cast<std::int32_t>(std::clamp(t, double(kIntMin), double(kIntMax)));
    }
    // Stops at the first character that is not a digit: "2.9" gives 2 and "1e3" gives 1.
    return integerPrefix(std::get<std::string>(v));
}

std::optional<bool> asBool(const StoreValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i != 0;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    const std::string& s = std::get<std::string>(v);
    if (equalsIgnoringCase(s, "true")) return true;
    if (equalsIgnoringCase(s, "false")) return false;
    // Other text counts by its leading number: "0.0" is false, "2x" is true, and "yes" has no
    // reading.
    if (auto n = numberPrefix(s)) return *n != 0.0;
    return std::nullopt;
}

std::optional<float> asFloat(const StoreValue& v) {
    // Above 16777216 a float cannot hold every integer: 16777217 becomes 16777216.
    if (auto* i = std::get_if<std::int32_t>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto n = numberPrefix(std::get<std::string>(v))) return static_cast<float>(*n);
    return std::nullopt;
}

std::string asString(const StoreValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* f = std::get_if<float>(&v)) {
        char buffer[32];
        auto [end, error] = toChars(buffer, buffer + sizeof buffer, *f);
        // The buffer is not terminated, so the string is cut at the returned end.
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }
    return std::get<std::string>(v);
}

// Type names must match exactly; any other name is read as text.
StoreValue columnValue(sqlite3_stmt* stmt, std::string_view type, int column) {
    if (type == "bool") return sqlite3_column_int64(stmt, column) != 0;
    if (type == "float") {
        // SQLite stores a NaN as NULL.
        if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nanf("");
        return static_cast<float>(sqlite3_column_double(stmt, column));
    }
    if (type == "integer") return clampToInt(sqlite3_column_int64(stmt, column));
    // The text is fetched before its length, because fetching may convert the column and the byte
    // count must describe the converted text. A NULL column gives a null pointer and length 0,
    // hence an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace engine
