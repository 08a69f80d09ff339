// One value of a property list: a scalar, an array or a dictionary, with the lenient
// conversions game data relies on (a level cell reads alike as <integer>3</integer> or
// <string>3</string>).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PlistType { String, Integer, Real, Boolean, Data, Date, Array, Dict };

class PlistValue {
  public:
    struct Entry;

    // An empty string.
    PlistValue() = default;
    static PlistValue string(std::string text);
    static PlistValue integer(std::int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue data(std::string bytes);
    // The date's text as written in the file (ISO 8601).
    static PlistValue date(std::string text);
    static PlistValue array();
    static PlistValue dict();

    PlistType type() const { return type_; }
    bool isArray() const { return type_ == PlistType::Array; }
    bool isDict() const { return type_ == PlistType::Dict; }

    // Text form: strings, dates and data as stored; integers in decimal; reals in their
    // shortest exact form; booleans "true"/"false"; arrays and dictionaries "".
    std::string asString() const;
    // Integers as stored; reals truncated toward zero; true 1, false 0; text by leadingInteger
    // (sign then leading digits, else 0); arrays and dictionaries 0.
    std::int64_t asInteger() const;
    // asInteger clamped to the int range.
    int asInt() const;
    // Reals and integers as stored; text by its leading number (else 0); booleans 1/0.
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    // Booleans as stored; numbers non-zero; text "true"/"yes" (any case) or a non-zero number.
    bool asBool() const;

    // Array items and dictionary entries (in file order); other types hold none.
    std::size_t size() const;
    const std::vector<PlistValue>& items() const { return items_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // The value under `key` in a dictionary; null when absent or when this is no dictionary.
    const PlistValue* find(std::string_view key) const;

    // Building (asserts on the wrong container type). A repeated key replaces the value in
    // place, keeping the first key's position.
    void append(PlistValue item);
    void set(std::string key, PlistValue value);

  private:
    PlistType type_ = PlistType::String;
    std::string text_;  // String, Data (bytes), Date
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    bool boolean_ = false;
    std::vector<PlistValue> items_;
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

struct PlistValue::Entry {
    std::string key;
    PlistValue value;
};

}  // namespace engine
