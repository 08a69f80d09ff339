// The lives arithmetic: elapsed time on calendar fields, the catch-up, the countdown and the
// credit of time spent away.
#include <gtest/gtest.h>

#include "progression/LifeClock.h"
#include "support/TestSupport.h"

namespace {

using engine::LocalTime;
using lives::Digits;

// Expected seconds between two clock readings, with -1 for a gap too long to count. Where ahead is
// true the reference lies after now, and the seconds field is not checked.
struct ElapsedCase {
    const char* name;
    LocalTime reference;
    LocalTime now;
    int seconds;
    bool ahead;
};

class GameTime : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(GameTime, CountsOnCalendarFields) {
    const ElapsedCase& c = GetParam();
    EXPECT_EQ(lives::isAhead(c.reference, c.now), c.ahead);
    // gameTimeSeconds is only asked about a reference that is not ahead, so isAhead has to be
    // consulted first.
    if (!c.ahead) {
        EXPECT_EQ(lives::gameTimeSeconds(c.reference, c.now), c.seconds);
    }
}

// The limit goes by the hour fields, not by the true length. From 10:00:00 to 12:59:59 the hours
// differ by two and 10799 seconds are counted, but 10:59 to 13:01 is only two hours and two
// minutes and still gives -1, because the hours differ by three. A change of day, month or year
// gives -1 however short the gap. The minute borrow works out as 3600 - 59 * 60 - 40 = 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTime,
    ::testing::Values(
        ElapsedCase{"first_run_zero_fields", {0, 0, 0, 0, 0, 0}, {2024, 5, 1, 12, 0, 0}, -1, false},
        ElapsedCase{"same_moment", {2024, 5, 1, 12, 0, 0}, {2024, 5, 1, 12, 0, 0}, 0, false},
        ElapsedCase{"forty_five_minutes_and_seven",
                    {2024, 5, 1, 12, 0, 0},
                    {2024, 5, 1, 12, 45, 7},
                    2707,
                    false},
        ElapsedCase{"minute_borrow", {2024, 5, 1, 10, 59, 50}, {2024, 5, 1, 11, 0, 10}, 20, false},
        ElapsedCase{"two_hours_fifty_nine",
                    {2024, 5, 1, 10, 0, 0},
                    {2024, 5, 1, 12, 59, 59},
                    3 * 3600 - 1,
                    false},
        ElapsedCase{
            "hour_difference_three", {2024, 5, 1, 10, 59, 0}, {2024, 5, 1, 13, 1, 0}, -1, false},
        ElapsedCase{"across_midnight_twenty_minutes",
                    {2024, 5, 1, 23, 50, 0},
                    {2024, 5, 2, 0, 10, 0},
                    -1,
                    false},
        ElapsedCase{"next_month", {2024, 5, 31, 23, 50, 0}, {2024, 6, 1, 0, 10, 0}, -1, false},
        ElapsedCase{"next_year", {2024, 12, 31, 23, 59, 0}, {2025, 1, 1, 0, 1, 0}, -1, false},
        ElapsedCase{
            "clock_back_one_minute", {2024, 5, 1, 12, 1, 0}, {2024, 5, 1, 12, 0, 0}, 0, true},
        ElapsedCase{"clock_back_one_day", {2024, 5, 2, 9, 0, 0}, {2024, 5, 1, 12, 0, 0}, 0, true},
        ElapsedCase{"clock_back_a_year", {2025, 1, 1, 0, 0, 0}, {2024, 12, 31, 23, 0, 0}, 0, true}),
    testsupport::CaseName{});

// The braces of expected hold the lives, a flag, then the minutes and seconds left on the
// countdown. An elapsed value of -1 is the too-long answer of gameTimeSeconds.
struct CatchUpCase {
    const char* name;
    int stored;
    int elapsed;
    lives::CatchUp expected;
};

class CatchUpLives : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUpLives, CreditsWholePeriods) {
    EXPECT_EQ(lives::catchUp(GetParam().stored, GetParam().elapsed), GetParam().expected);
}

// A period is 1800 seconds, and the countdown is 29:59 less what remains after whole periods. For
// 2707 seconds one life is credited, 907 seconds (15:07) remain, and 14:52 is left. Ninety-five
// minutes hold three periods and five minutes over: 2 + 3 = 5 lives and 24:59. A stored count is
// brought into 0 to 5 as well, so -3 plus one period gives 1. In the too-old row the flag stays
// false although the lives rise from 1 to 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CatchUpLives,
    ::testing::Values(CatchUpCase{"too_old_fills_up", 1, -1, {5, false, 29, 59}},
                      CatchUpCase{"just_lost", 4, 0, {4, false, 29, 59}},
                      CatchUpCase{"twenty_nine_fifty_nine", 3, 1799, {3, false, 0, 0}},
                      CatchUpCase{"exactly_thirty", 3, 1800, {4, true, 29, 59}},
                      CatchUpCase{"forty_five_and_seven", 3, 2707, {4, true, 14, 52}},
                      CatchUpCase{"ninety_five_capped", 2, 95 * 60, {5, true, 24, 59}},
                      CatchUpCase{"four_plus_one_is_full", 4, 1800, {5, true, 29, 59}},
                      CatchUpCase{"more_than_five_stored", 6, 0, {5, true, 29, 59}},
                      CatchUpCase{"negative_stored_counts_as_none", -3, 1800, {1, true, 29, 59}}),
    testsupport::CaseName{});

// Digits run from tens of minutes down to units of seconds, so {1, 4, 0, 0} reads 14:00.
struct CountCase {
    const char* name;
    Digits before;
    Digits after;
    bool wrapped;
};

class CountDown : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountDown, OneDisplayedSecond) {
    Digits d = GetParam().before;
    EXPECT_EQ(lives::countDown(d), GetParam().wrapped);
    EXPECT_EQ(d, GetParam().after);
}

// A digit is only corrected when the count reaches it. Units of 12 are cut to 9 and then drop to
// 8, while the odd minutes in {7, 12, 8, 0} stay as they are because the borrow ends at the tens
// of seconds. A digit at or below zero borrows from the next one up. When there is nothing left to
// borrow from, the digits restart at 29:59 and the call returns true.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountDown,
    ::testing::Values(CountCase{"plain", {2, 9, 5, 9}, {2, 9, 5, 8}, false},
                      CountCase{"seconds_borrow", {1, 4, 0, 0}, {1, 3, 5, 9}, false},
                      CountCase{"minutes_borrow", {1, 0, 0, 0}, {0, 9, 5, 9}, false},
                      CountCase{"one_second_left", {0, 0, 0, 1}, {0, 0, 0, 0}, false},
                      CountCase{"zero_wraps", {0, 0, 0, 0}, {2, 9, 5, 9}, true},
                      CountCase{"clamped_units", {0, 0, 0, 12}, {0, 0, 0, 8}, false},
                      CountCase{"clamped_tens_on_borrow", {7, 12, 8, 0}, {7, 12, 4, 9}, false},
                      CountCase{"clamped_minutes_on_borrow", {7, 12, 0, 0}, {7, 8, 5, 9}, false},
                      CountCase{"negative_units_borrow", {1, -5, 0, -3}, {0, 9, 5, 9}, false},
                      CountCase{"negative_all_the_way", {-1, -5, 0, 0}, {2, 9, 5, 9}, true}),
    testsupport::CaseName{});

struct AwayCase {
    const char* name;
    Digits before;
    int seconds;
    Digits after;
};

class TakeAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(TakeAway, SecondsComeOffTheDigits) {
    Digits d = GetParam().before;
    lives::takeAway(d, GetParam().seconds);
    EXPECT_EQ(d, GetParam().after);
}

// Minutes and seconds are reduced separately, with no borrow between them. Taking 70 seconds from
// 10:05 leaves 9 minutes and 5 - 10 = -5 seconds, which still adds up to 535 seconds. Negative
// digits are therefore a valid result, and countDown has to accept them: {-1, -5, 0, 0} from the
// last row is also an input there, and it wraps.
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeAway,
    ::testing::Values(AwayCase{"ten_minutes", {2, 5, 1, 8}, 600, {1, 5, 1, 8}},
                      AwayCase{"seconds_go_negative", {1, 0, 0, 5}, 70, {0, 9, -0, -5}},
                      AwayCase{"negative_remainder_adds", {1, 0, 5, 5}, -10, {1, 0, 6, 5}},
                      AwayCase{"more_than_shown", {0, 5, 0, 0}, 1200, {-1, -5, 0, 0}}),
    testsupport::CaseName{});

// The braces of expected hold the lives gained, the minutes that go with them, and whether the bar
// became full.
struct CreditCase {
    const char* name;
    int stored;
    int periods;
    lives::AwayCredit expected;
};

class AwayCredit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(AwayCredit, WholePeriodsAtOnce) {
    EXPECT_EQ(lives::awayCredit(GetParam().stored, GetParam().periods), GetParam().expected);
}

// A credited period counts 30 minutes, but the minutes are 0 once the lives reach five: 3 lives
// and two periods give {2, 0, true}. A bar that was already full gains nothing and does not report
// becoming full, and a negative number of periods takes no life away.
INSTANTIATE_TEST_SUITE_P(Cases, AwayCredit,
                         ::testing::Values(CreditCase{"none_away", 3, 0, {0, 0, false}},
                                           CreditCase{"one_period", 3, 1, {1, 30, false}},
                                           CreditCase{"two_periods", 1, 2, {2, 60, false}},
                                           CreditCase{"fills_exactly", 3, 2, {2, 0, true}},
                                           CreditCase{"long_absence", 0, 5, {5, 0, true}},
                                           CreditCase{"already_full", 5, 3, {0, 0, false}},
                                           CreditCase{"clock_turned_back", 2, -1, {0, 0, false}}),
                         testsupport::CaseName{});

struct AddCase {
    const char* name;
    LocalTime from;
    int minutes;
    LocalTime to;
};

class AddMinutes : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddMinutes, CarriesOverTheCalendar) {
    EXPECT_EQ(lives::addMinutes(GetParam().from, GetParam().minutes), GetParam().to);
}

// Seconds pass through unchanged while the minutes carry into hours, days, months and years.
// February 2024 has 29 days, so the leap day is met both going forward from the 28th and going
// back from 1 March.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddMinutes,
    ::testing::Values(AddCase{"within_hour", {2024, 5, 1, 12, 10, 7}, 30, {2024, 5, 1, 12, 40, 7}},
                      AddCase{"past_midnight", {2024, 5, 1, 23, 50, 0}, 30, {2024, 5, 2, 0, 20, 0}},
                      AddCase{"leap_day", {2024, 2, 28, 23, 45, 0}, 60, {2024, 2, 29, 0, 45, 0}},
                      AddCase{"new_year", {2024, 12, 31, 23, 30, 1}, 60, {2025, 1, 1, 0, 30, 1}},
                      AddCase{"backwards", {2024, 3, 1, 0, 10, 0}, -30, {2024, 2, 29, 23, 40, 0}}),
    testsupport::CaseName{});

}  // namespace
