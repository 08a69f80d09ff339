// The bracket count that refuses a deep document before a parser recurses over it.
#include "engine/core/JsonNesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row pairs a text and a limit with the expected answer, and one parameterised test runs
// every row through jsonNestsDeeperThan, printing the row's label on failure.
struct Case {
    const char* what;
    std::string text;
    int limit;
    bool deeper;
};

class JsonNesting : public testing::TestWithParam<Case> {};

TEST_P(JsonNesting, CountsOnlyTheBracketsOutsideStrings) {
    const Case& c = GetParam();
    EXPECT_EQ(engine::jsonNestsDeeperThan(c.text, c.limit), c.deeper) << c.what;
}

// Reaching the limit is still accepted: {"a": [{"b": 2}]} opens three levels and passes at 3,
// while [2] in place of 2 opens a fourth.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonNesting,
    testing::Values(Case{"flat", R"({"a": 1})", 1, false},
                    Case{"exactly at the limit", R"({"a": [{"b": 2}]})", 3, false},
                    Case{"one past the limit", R"({"a": [{"b": [2]}]})", 3, true},
                    Case{"brackets in a string", R"({"a": "[[[[{{{{"})", 1, false},
                    Case{"an escaped quote keeps the string open", R"({"a": "\"[[[["})", 1, false},
                    Case{"closed levels do not add up", "[][][][][][][][]", 1, false},
                    Case{"seventy thousand deep", std::string(70000, '[') + std::string(70000, ']'),
                         8, true}));

}  // namespace
