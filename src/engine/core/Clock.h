// The one source of wall-clock time: the system clock, or a clock set by tests and headless runs.
//
// By default the clock is the system's (time and localtime in the device's time zone). After
// setLocalTime() it is a set clock: it stands still except for advance(), which the headless
// driver calls with each virtual frame's time (fractions of a second are kept). A set clock has
// no time zone: its local time is the UTC reading of its epoch time, so a scripted run gives the
// same times, and the same random seeds, on every machine. Game code never reads the system clock
// itself. Safe from any thread.
#pragma once

#include <cstdint>

namespace engine {

// A local calendar time: year with four digits, month 1..12, day 1..31, hour 0..23, minute and
// second 0..59.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class Clock {
  public:
    // Seconds since 1970-01-01 00:00:00 UTC, with the fraction.
    static double wallTime();
    // Whole seconds since the epoch, as time() gives them.
    static std::int64_t epochSeconds();
    static LocalTime localTime();

    // Sets the clock; out-of-range fields carry over (month 13 is January of the next year).
    static void setLocalTime(int year, int month, int day, int hour, int minute, int second);
    // Moves a set clock on (or back, when negative); the system clock ignores it.
    static void advance(double seconds);
    // Goes back to the system clock.
    static void useSystemClock();
    static bool isSet();
};

}  // namespace engine
