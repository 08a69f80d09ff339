// The wall clock: a set clock moves only by advance, across calendar boundaries, and agrees with
// its epoch time; the system clock agrees with the machine's.
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using engine::Clock;
using engine::LocalTime;

// Puts the process-wide clock in a known state through its static calls, then compares its
// calendar time, whole epoch seconds and fractional wall time with each other or with the
// machine's. The clock's state outlives a test, so the fixture goes back to the system clock
// afterwards, even when a test stops early.
class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override { Clock::useSystemClock(); }
};

struct Step {
    LocalTime from;
    double advance;
    LocalTime to;
};

TEST_F(ClockTest, AdvancesAcrossCalendarBoundaries) {
    // The two February rows differ only in the year: 3600 s after 23:00 on the 28th is the 29th in
    // 2024 but 1 March in 2023. A negative step goes back, 1800.999 s shows 00:30:00 because the
    // fraction is dropped and not rounded, and month 13 carries into January 2025 without any
    // advance.
    const Step steps[] = {
        {{2024, 5, 17, 10, 20, 30}, 0.0, {2024, 5, 17, 10, 20, 30}},
        {{2024, 5, 17, 10, 20, 59}, 1.0, {2024, 5, 17, 10, 21, 0}},
        {{2024, 5, 17, 10, 59, 59}, 1.0, {2024, 5, 17, 11, 0, 0}},
        {{2024, 5, 17, 23, 59, 30}, 45.0, {2024, 5, 18, 0, 0, 15}},
        {{2024, 1, 31, 23, 59, 59}, 1.0, {2024, 2, 1, 0, 0, 0}},
        {{2024, 2, 28, 23, 0, 0}, 3600.0, {2024, 2, 29, 0, 0, 0}},
        {{2023, 2, 28, 23, 0, 0}, 3600.0, {2023, 3, 1, 0, 0, 0}},
        {{2023, 12, 31, 23, 59, 59}, 1.0, {2024, 1, 1, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, -1.0, {2024, 2, 29, 23, 59, 59}},
        {{2024, 3, 1, 0, 0, 0}, 30.0 * 60 + 0.999, {2024, 3, 1, 0, 30, 0}},
        {{2024, 13, 1, 0, 0, 0}, 0.0, {2025, 1, 1, 0, 0, 0}},
    };
    for (const Step& s : steps) {
        Clock::setLocalTime(s.from.year, s.from.month, s.from.day, s.from.hour, s.from.minute,
                            s.from.second);
        Clock::advance(s.advance);
        EXPECT_EQ(Clock::localTime(), s.to) << "from " << s.from.year << "-" << s.from.month << "-"
                                            << s.from.day << " by " << s.advance;
    }
}

TEST_F(ClockTest, SetClockStandsStillAndKeepsFractions) {
    Clock::setLocalTime(2024, 5, 17, 10, 20, 30);
    EXPECT_TRUE(Clock::isSet());
    const double start = Clock::wallTime();
    EXPECT_EQ(Clock::wallTime(), start);
    // One minute of 60 Hz frames lands exactly on the minute.
    for (int frame = 0; frame < 3600; ++frame) Clock::advance(1.0 / 60.0);
    // 1/60 has no exact binary form, so 3600 additions may miss 60 by a rounding error. The
    // calendar time below must still read 10:21:30 and not 10:21:29.
    EXPECT_NEAR(Clock::wallTime() - start, 60.0, 1e-9);
    EXPECT_EQ(Clock::localTime(), (LocalTime{2024, 5, 17, 10, 21, 30}));
    Clock::advance(0.25);
    EXPECT_EQ(Clock::epochSeconds(), static_cast<std::int64_t>(start) + 60);
    EXPECT_NEAR(Clock::wallTime() - start, 60.25, 1e-9);
}

TEST_F(ClockTest, SetLocalTimeMatchesItsEpoch) {
    Clock::setLocalTime(2024, 5, 17, 10, 20, 30);
    EXPECT_EQ(Clock::epochSeconds(), 1715941230);  // 2024-05-17T10:20:30Z
    Clock::setLocalTime(1970, 1, 1, 0, 0, 0);
    EXPECT_EQ(Clock::epochSeconds(), 0);
}

TEST_F(ClockTest, SystemClockIsTheMachinesLocalTime) {
    // A zone nine hours from UTC tells local time from UTC apart; the zone is restored after.
    const char* oldZone = std::getenv("TZ");
    // Copied because setenv below may overwrite the storage getenv points into; after that the old
    // pointer is only tested for null.
    const std::string saved = oldZone ? oldZone : "";
    ::setenv("TZ", "Asia/Tokyo", 1);
    ::tzset();
    Clock::setLocalTime(2001, 1, 1, 0, 0, 0);
    Clock::useSystemClock();
    EXPECT_FALSE(Clock::isSet());
    // More than a day, so an advance that moved the system clock would break the bounds below.
    Clock::advance(100000.0);
    const std::time_t before = std::time(nullptr);
    const std::int64_t epoch = Clock::epochSeconds();
    const LocalTime local = Clock::localTime();
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(epoch, before);
    EXPECT_LE(epoch, after);
    EXPECT_NEAR(Clock::wallTime(), double(before), 2.0);
    std::tm utc{};
    gmtime_r(&after, &utc);
    // When the second turned over between the two readings, the local time may belong to either
    // one, so the fields are compared only within a single second.
    if (before == after) {
        // The remainder wraps past midnight: 20:00 UTC is 05:00 in Tokyo.
        EXPECT_EQ(local.hour, (utc.tm_hour + 9) % 24);
        EXPECT_EQ(local.minute, utc.tm_min);
        EXPECT_EQ(local.second, utc.tm_sec);
    }
    if (oldZone) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
