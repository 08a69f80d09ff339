// Property-list values and their conversions.
#include "engine/PlistValue.h"
#include "engine/FloatText.h"

#include <cassert>
#include <charconv>
#include <cmath>

#include "engine/TextNumber.h"

namespace engine {
namespace {

// Builds typed values and reads them back as whatever type the caller wants, converting instead of
// failing. A factory fills the one field its type uses, with strings, data and dates sharing
// text_, and the as... methods switch on the type to choose the field and the conversion. Arrays
// keep their items in items_. Dicts keep their pairs in entries_ in the order they were first set,
// while index_ maps a key to its position there, and set keeps the two in step.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Only text is folded, so word must be given in lower case: "YES" matches "yes", but no
        // text matches "Yes".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

std::string realToText(double value) {
    char buffer[64];
    const auto result = toChars(buffer, buffer + sizeof buffer, value);
    // The end comes from result.ptr, so the buffer needs no terminating NUL.
    return std::string(buffer, result.ptr);
}

}  // namespace

PlistValue PlistValue::string(std::string text) {
    // The type is left at its default here, unlike in the other factories.
    PlistValue value;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::integer(std::int64_t number) {
    PlistValue value;
    value.type_ = PlistType::Integer;
    value.integer_ = number;
    return value;
}

PlistValue PlistValue::real(double number) {
    PlistValue value;
    value.type_ = PlistType::Real;
    value.real_ = number;
    return value;
}

PlistValue PlistValue::boolean(bool flag) {
    PlistValue value;
    value.type_ = PlistType::Boolean;
    value.boolean_ = flag;
    return value;
}

PlistValue PlistValue::data(std::string bytes) {
    PlistValue value;
    value.type_ = PlistType::Data;
    value.text_ = std::move(bytes);
    return value;
}

PlistValue PlistValue::date(std::string text) {
    PlistValue value;
    value.type_ = PlistType::Date;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::array() {
    PlistValue value;
    value.type_ = PlistType::Array;
    return value;
}

PlistValue PlistValue::dict() {
    PlistValue value;
    value.type_ = PlistType::Dict;
    return value;
}

std::string PlistValue::asString() const {
    switch (type_) {
        case PlistType::String:
        case PlistType::Data:
        case PlistType::Date:
            return text_;
        case PlistType::Integer:
            return std::to_string(integer_);
        case PlistType::Real:
            return realToText(real_);
        case PlistType::Boolean:
            return boolean_ ? "true" : "false";
        case PlistType::Array:
        case PlistType::Dict:
            return {};
    }
    // Reached only if type_ holds none of the listed values.
    return {};
}

std::int64_t PlistValue::asInteger() const {
    switch (type_) {
        case PlistType::String:
        case PlistType::Data:
        case PlistType::Date:
            return leadingInteger(text_);
        case PlistType::Integer:
            return integer_;
        case PlistType::Real:
            return truncateToInteger(real_);
        case PlistType::Boolean:
            return boolean_ ? 1 : 0;
        case PlistType::Array:
        case PlistType::Dict:
            return 0;
    }
    return 0;
}

int PlistValue::asInt() const {
    // Narrows the result of asInteger, so both share one set of conversion rules and differ only
    // in range.
    return clampToInt(asInteger());
}

double PlistValue::asDouble() const {
    switch (type_) {
        case PlistType::String:
        case PlistType::Data:
        case PlistType::Date:
            return leadingReal(text_);
        case PlistType::Integer:
            // Whole numbers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
            return static_cast<double>(integer_);
        case PlistType::Real:
            return real_;
        case PlistType::Boolean:
            return boolean_ ? 1.0 : 0.0;
        case PlistType::Array:
        case PlistType::Dict:
            return 0.0;
    }
    return 0.0;
}

bool PlistValue::asBool() const {
    switch (type_) {
        case PlistType::Boolean:
            return boolean_;
        case PlistType::Integer:
            return integer_ != 0;
        case PlistType::Real:
            // A NaN counts as true, since it compares unequal to zero.
            return real_ != 0.0;
        case PlistType::String:
        case PlistType::Data:
        case PlistType::Date:
            // The words are tried first, in any letter case. Other text, "no" included, is true
            // only if leadingReal makes a non-zero number of it.
            return equalsIgnoringCase(text_, "true") || equalsIgnoringCase(text_, "yes") ||
                   leadingReal(text_) != 0.0;
        case PlistType::Array:
        case PlistType::Dict:
            return false;
    }
    return false;
}

std::size_t PlistValue::size() const {
    if (type_ == PlistType::Array) return items_.size();
    if (type_ == PlistType::Dict) return entries_.size();
    // Scalars count as 0, text too: this is a number of children, not a length.
    return 0;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    // Only set fills index_, so a value that is not a dict finds nothing and gives null. The
    // pointer leads into entries_; use it before the next set, which may replace or move the
    // value.
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].value;
}

void PlistValue::append(PlistValue item) {
    assert(type_ == PlistType::Array);
    items_.push_back(std::move(item));
}

void PlistValue::set(std::string key, PlistValue value) {
    assert(type_ == PlistType::Dict);
    const auto it = index_.find(key);
    if (it != index_.end()) {
        // A repeated key keeps its place and takes the new value: setting a, b, then a again
        // leaves a first, with size 2.
        entries_[it->second].value = std::move(value);
        return;
    }
    // Must come before the push: the size is still the new entry's position (2 when two entries
    // exist), and key has not yet been moved from.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), std::move(value)});
}

}  // namespace engine
