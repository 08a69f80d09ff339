// Outside text quoted for a message: escaped so it cannot end or forge a line, cut so it cannot
// make the message its own size.
#include "engine/core/QuotedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuotedText, EscapesAndCuts) {
    struct Case {
        std::string text;
        std::size_t limit;
        std::string quoted;
    };
    const Case cases[] = {
        {"on", 64, "\"on\""},
        {"", 64, "\"\""},
        {std::string("of\0f", 4), 64, "\"of\\0f\""},
        {"a\"b\\c", 64, "\"a\\\"b\\\\c\""},
        {"line\nforged: ok\r\t\x7f", 64, "\"line\\x0aforged: ok\\x0d\\x09\\x7f\""},
        {"\xc3\xa9t\xc3\xa9", 64, "\"\xc3\xa9t\xc3\xa9\""},  // UTF-8 passes as it is
        {"abcdef", 3, "\"abc\"... (6 bytes)"},
        {"abc", 3, "\"abc\""},
        {std::string(100 << 20, 'x'), 4, "\"xxxx\"... (104857600 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(engine::quoted(c.text, c.limit), c.quoted);
    }
}

}  // namespace
