// Record values from text.
#include "record/RecordValueText.h"
#include "engine/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

namespace record {
namespace {

using Value = engine::KeyValueStore::Value;

// Reading must use up all the text: for "12x" the parse stops at the x, end falls short of the
// text's end and the result is none.
template <class T>
std::optional<T> whole(std::string_view text) {
    T value{};
    auto [end, ec] = engine::fromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The index is taken from a Value built from T{}, so it follows the variant if its alternatives
// are reordered.
template <class T>
std::size_t typeOf() {
    return Value(T{}).index();
}

}  // namespace

const KeyInfo* findKey(std::string_view name) {
    for (const KeyInfo& info : keyTable()) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

const char* typeName(std::size_t type) {
    if (type == typeOf<std::int32_t>()) return "a whole number from -2147483648 to 2147483647";
    if (type == typeOf<bool>()) return "true or false";
    if (type == typeOf<float>()) return "a number";
    return "text";
}

std::optional<Value> parseValue(std::size_t type, std::string_view text) {
    if (type == typeOf<std::int32_t>()) {
        if (auto n = whole<std::int32_t>(text)) return Value(*n);
        return std::nullopt;
    }
    if (type == typeOf<bool>()) {
        // Only these two exact spellings count; "True" or "1" gives none.
        if (text == "true" || text == "false") return Value(text == "true");
        return std::nullopt;
    }
    if (type == typeOf<float>()) {
        // Parsing alone is not enough here: an infinity or a NaN is refused too.
        if (auto f = whole<float>(text); f && std::isfinite(*f)) return Value(*f);
        return std::nullopt;
    }
    // Every remaining type index ends here, and the text is kept as it stands, empty text
    // included.
    return Value(std::string(text));
}

}  // namespace record
