// The desktop's gift by the clock: the first at once, the next eight hours after the minute of the
// last, none for a clock turned back, and the countdown's words.
#include "ui/DesktopGift.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopGift, DueEveryEightHoursFromTheMinuteOfTheLast) {
    constexpr std::int64_t kNoon = 1767787200;  // 2026-01-07 12:00:00 UTC, a whole minute
    const std::int32_t lastMinute = static_cast<std::int32_t>(kNoon / 60);
    const struct {
        const char* name;
        std::int32_t last;
        std::int64_t now;
        bool due;
        std::int64_t toNext;
    } cases[] = {
        {"never given", 0, kNoon, true, 0},
        {"just given", lastMinute, kNoon + 30, false, 8 * 3600 - 30},
        {"a second short", lastMinute, kNoon + 8 * 3600 - 1, false, 1},
        {"eight hours on", lastMinute, kNoon + 8 * 3600, true, 0},
        {"days on", lastMinute, kNoon + 3 * 86400, true, 0},
        {"clock a day back", lastMinute, kNoon - 86400, false, 86400 + 8 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ui::GiftState gift = ui::giftState(c.last, c.now);
        EXPECT_EQ(gift.due, c.due);
        EXPECT_EQ(gift.secondsToNext, c.toNext);
    }
}

TEST(DesktopGift, TheCountdownInHoursMinutesAndSeconds) {
    EXPECT_EQ(ui::countdownText(8 * 3600), "8:00:00");
    EXPECT_EQ(ui::countdownText(7 * 3600 + 59 * 60 + 5), "7:59:05");
    EXPECT_EQ(ui::countdownText(59), "0:00:59");
    EXPECT_EQ(ui::countdownText(32 * 3600), "32:00:00");
    EXPECT_EQ(ui::countdownText(-3), "0:00:00");
}

}  // namespace
