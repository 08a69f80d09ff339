// Lives credited for time spent in the background.
#include <gtest/gtest.h>

#include "shell/PauseTime.h"
#include "support/TestSupport.h"

namespace {

// One row of the credit table: the fields saved when the game was left, the clock on return, and
// the exact credit expected. Credit takes its row from GetParam, so a new situation needs only a
// new row.
struct Case {
    const char* name;
    ClockFields stored, now;
    PauseCredit credit;
};

class PauseTime : public testing::TestWithParam<Case> {};

TEST_P(PauseTime, Credit) {
    const Case& c = GetParam();
    EXPECT_EQ(pauseCredit(c.stored, c.now), c.credit);
}

// The first number of a credit comes from whole hours and minutes in steps of thirty; the second
// is the seconds left over. From 10:00:20 to 10:31:10 is 1850 seconds: 31 minutes give 1, and 1850
// - 1800 leaves 50. From 10:00:20 to 10:30:10 is 1790 seconds, yet the minutes differ by 30, so it
// still gives 1 and leaves -10.
INSTANTIATE_TEST_SUITE_P(
    Cases, PauseTime,
    testing::Values(
        Case{"thirty_minutes_fifty_seconds",
             {2016, 5, 10, 10, 0, 20},
             {2016, 5, 10, 10, 31, 10},
             {1, 50}},
        Case{"twenty_nine_minutes_fifty_seconds",
             {2016, 5, 10, 10, 0, 20},
             {2016, 5, 10, 10, 30, 10},
             {1, -10}},
        Case{"twenty_minutes_across_the_hour",
             {2016, 5, 10, 10, 50, 0},
             {2016, 5, 10, 11, 10, 0},
             {0, 1200}},
        Case{"three_hours", {2016, 5, 10, 10, 0, 0}, {2016, 5, 10, 13, 0, 0}, {5, 0}},
        Case{"a_second_short_of_three_hours",
             {2016, 5, 10, 10, 0, 0},
             {2016, 5, 10, 12, 59, 59},
             {5, 1799}},
        // Month change at midnight: a later month is a long absence.
        Case{"midnight_into_a_new_month", {2016, 5, 31, 23, 50, 0}, {2016, 6, 1, 0, 10, 0}, {5, 0}},
        Case{"midnight_into_a_new_year", {2016, 12, 31, 23, 50, 0}, {2017, 1, 1, 0, 10, 0}, {5, 0}},
        // Clock set back: an earlier date passes and only the hours count.
        Case{"clock_set_back_a_day", {2016, 5, 11, 10, 30, 0}, {2016, 5, 10, 10, 0, 0}, {-1, 0}},
        Case{"clock_set_back_ten_minutes",
             {2016, 5, 10, 10, 0, 20},
             {2016, 5, 10, 9, 50, 0},
             {0, -620}},
        Case{"clock_set_back_into_the_old_year",
             {2017, 1, 1, 5, 0, 0},
             {2016, 12, 31, 23, 0, 0},
             {5, 0}},
        // Nothing stored yet reads as zeros: year 2016 is later, a long absence.
        Case{"nothing_stored_yet", {0, 0, 0, 0, 0, 0}, {2016, 5, 10, 10, 0, 0}, {5, 0}}),
    testsupport::CaseName());

TEST(PauseTimeFields, FromLocalTime) {
    // std::tm counts years from 1900 and months from 0, so 116 and 0 must come out as 2016 and 1.
    // Second 60 is a leap second, which tm allows, and it passes through unchanged.
    std::tm t{};
    t.tm_year = 116;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 60;
    const ClockFields f = clockFieldsFrom(t);
    EXPECT_EQ(f.year, 2016);
    EXPECT_EQ(f.month, 1);
    EXPECT_EQ(f.day, 31);
    EXPECT_EQ(f.second, 60);
}

TEST(PauseTimeFields, GarbageStoredValuesDoNotOverflow) {
    // The stored month is later than the current one, so the date check passes and the hours are
    // subtracted: 23 minus the smallest int does not fit in 32 bits. The result must still be the
    // full credit of 5.
    const ClockFields stored{0, 99, 99, -2147483647 - 1, 0, 0};
    const PauseCredit c = pauseCredit(stored, ClockFields{0, 1, 1, 23, 0, 0});
    EXPECT_EQ(c, (PauseCredit{5, 0}));
    // The opposite extreme: -5 minus the largest int falls below the int range. Only the sign is
    // checked, since a wrapped difference would come out positive.
    const PauseCredit back =
        pauseCredit(ClockFields{0, 9, 9, 2147483647, 0, 0}, ClockFields{0, 1, 1, -5, 0, 0});
    EXPECT_LT(back.pauelife, 0);
}

}  // namespace
