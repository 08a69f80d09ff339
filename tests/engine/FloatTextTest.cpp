// The browser build reads and writes floating-point numbers with strtod and printf (its C++
// library has no floating-point from_chars or to_chars); here they are held to the standard
// library's answers, text for text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/FloatText.h"

namespace {

namespace printfFloats = engine::printfFloats;

struct Reading {
    double value = 0;
    std::errc ec{};
    std::ptrdiff_t used = 0;
};

template <class Read>
Reading readWith(std::string_view text, Read read) {
    Reading r;
    r.value = -12345;  // left alone by a failed read
    const auto result = read(text.data(), text.data() + text.size(), r.value);
    r.ec = result.ec;
    r.used = result.ptr - text.data();
    return r;
}

class ReadsLikeTheStandard : public testing::TestWithParam<const char*> {};

TEST_P(ReadsLikeTheStandard, ValueErrorAndLength) {
    const std::string_view text = GetParam();
    const Reading ours = readWith(text, [](const char* f, const char* l, double& v) {
        return printfFloats::fromChars(f, l, v);
    });
    const Reading standard = readWith(
        text, [](const char* f, const char* l, double& v) { return std::from_chars(f, l, v); });
    EXPECT_EQ(ours.ec, standard.ec) << text;
    EXPECT_EQ(ours.used, standard.used) << text;
    if (std::isnan(standard.value)) {
        EXPECT_TRUE(std::isnan(ours.value)) << text;
    } else {
        EXPECT_EQ(ours.value, standard.value) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadsLikeTheStandard,
                         testing::Values("0", "1.5", "-2.25", "3e4", "1E-3", ".5", "5.", "12abc",
                                         "0x1A", "-0x10", "+1", " 1", "", "abc", "1e400", "-1e400",
                                         "inf", "-infinity", "nan",
                                         "0.1000000000000000055511151231257827"));

TEST(FloatText, FloatsReadAsFloatsDo) {
    for (const char* text : {"0.1", "16777217", "3.4e38", "1e-3"}) {
        float ours = 0, standard = 0;
        const std::string_view t = text;
        printfFloats::fromChars(t.data(), t.data() + t.size(), ours);
        std::from_chars(t.data(), t.data() + t.size(), standard);
        EXPECT_EQ(ours, standard) << text;
    }
}

// The shortest text that reads back the same: the standard library's, except that it may pick
// fixed notation where printf's %g picks an exponent for the same digits (never in the game's
// own numbers, which are plain decimals).
TEST(FloatText, WritesTheShortestTextThatReadsBack) {
    for (double value : {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 123456.789, 1e-7, 6.02e23,
                         std::numeric_limits<double>::max(), 5e-324}) {
        char ours[64], standard[64];
        const auto o = printfFloats::toChars(ours, ours + sizeof ours, value);
        const auto s = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(o.ec, std::errc()) << value;
        double back = 0;
        std::from_chars(ours, o.ptr, back);
        EXPECT_EQ(back, value) << std::string(ours, o.ptr);
        EXPECT_EQ(std::string(ours, o.ptr).size(), std::string(standard, s.ptr).size())
            << std::string(ours, o.ptr) << " vs " << std::string(standard, s.ptr);
    }
    for (float value : {0.1f, 1.5f, 16777216.0f, 3.4e38f, 0.3f}) {
        char ours[64], standard[64];
        const auto o = printfFloats::toChars(ours, ours + sizeof ours, value);
        const auto s = std::to_chars(standard, standard + sizeof standard, value);
        EXPECT_EQ(std::string(ours, o.ptr), std::string(standard, s.ptr));
    }
}

TEST(FloatText, TooSmallABufferIsRefused) {
    char small[3];
    EXPECT_EQ(printfFloats::toChars(small, small + sizeof small, 0.125).ec,
              std::errc::value_too_large);
}

}  // namespace
