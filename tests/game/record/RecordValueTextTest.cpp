// Record values read from text by the key's type, and the keys found by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "record/RecordValueText.h"

namespace {

using Value = engine::KeyValueStore::Value;

// Finds a key by name, then reads text as that key's type, giving a value or an empty optional
// when the text does not fit. Comparing the whole optional checks the variant's alternative as
// well as its content. The lookup is tested separately, with names that must give a null pointer.
TEST(RecordValueText, EachKeyReadsItsTextAsItsType) {
    struct Case {
        const char* key;
        const char* text;
        std::optional<Value> value;
    };
    // Numbers must fit their type: 2147483648 is one above the largest 32-bit integer, and 1e39
    // exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"nutTotalCount", "512", Value(std::int32_t{512})},
        {"nutTotalCount", "-2147483648", Value(std::int32_t{INT32_MIN})},
        {"nutTotalCount", "2147483648", std::nullopt},
        {"nutTotalCount", "12.0", std::nullopt},
        {"nutTotalCount", "", std::nullopt},
        {"level_110_HightScore", "9000", Value(std::int32_t{9000})},
        {"isRetry", "true", Value(true)},
        {"isRetry", "false", Value(false)},
        {"isRetry", "1", std::nullopt},
        {"scrollVieY", "-0.25", Value(-0.25f)},
        {"scrollVieY", "nan", std::nullopt},
        {"scrollVieY", "1e39", std::nullopt},
        {"Music", "off", Value(std::string("off"))},
        {"Music", "any text at all", Value(std::string("any text at all"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        const record::KeyInfo* key = record::findKey(c.key);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(record::parseValue(key->type, c.text), c.value);
    }
}

TEST(RecordValueText, OnlyTheRecordsKeysAreFound) {
    // The match is exact, including letter case: nutTotalcount differs from nutTotalCount in one
    // letter and is not found.
    for (const char* name : {"nutTotalcount", "level_111_HightStar", "BombCount1", ""}) {
        EXPECT_EQ(record::findKey(name), nullptr) << name;
    }
    EXPECT_NE(record::findKey("BombCount6"), nullptr);
}

}  // namespace
