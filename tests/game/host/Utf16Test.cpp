// UTF-8 to UTF-16 for host strings: every plane, and malformed input replaced, never passed on.
#include "host/Utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, ConvertsAndReplaces) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"com.vartemo.fox", u"com.vartemo.fox"},
        {"caf\xc3\xa9", u"caf\u00e9"},
        {"\xe7\x8b\x90\xe7\x8b\xb8", u"\u72d0\u72f8"},
        {"\xf0\x9f\xa6\x8a", u"\xd83e\xdd8a"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"bad\xff", u"bad\ufffd"},
        {"\xc0\xaf", u"\ufffd\ufffd"},  // overlong "/"
        {"\xed\xa0\x80", u"\ufffd"},    // an encoded surrogate
        {"\xe7\x8b", u"\ufffd"},        // cut short at the end
        {"\xe7\x8b"
         "A",
         u"\ufffdA"},                     // cut short before a plain character
        {"\xf4\x90\x80\x80", u"\ufffd"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
