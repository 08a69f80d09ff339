// The wall clock: the system's, or a set one that moves only when told.
#include "engine/core/Clock.h"

#include <cmath>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// A set clock keeps whole seconds and the fraction apart, so thousands of small frame steps
// add up exactly instead of drifting in one large floating-point number.
struct SetTime {
    bool set = false;
    std::int64_t seconds = 0;
    double fraction = 0.0;  // in [0, 1)
};

struct ClockState {
    std::mutex mutex;
    SetTime time;
};

ClockState& state() {
    static ClockState s;
    return s;
}

SetTime snapshot() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    return s.time;
}

}  // namespace

double Clock::wallTime() {
    const SetTime t = snapshot();
    if (t.set) return double(t.seconds) + t.fraction;
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::int64_t Clock::epochSeconds() {
    const SetTime t = snapshot();
    return t.set ? t.seconds : static_cast<std::int64_t>(std::time(nullptr));
}

LocalTime Clock::localTime() {
    const SetTime t = snapshot();
    const std::time_t seconds = t.set ? static_cast<std::time_t>(t.seconds) : std::time(nullptr);
    std::tm tm{};
    if (t.set) {
        gmtime_r(&seconds, &tm);
    } else {
        localtime_r(&seconds, &tm);
    }
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    const std::time_t epoch = timegm(&tm);
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.time = {true, static_cast<std::int64_t>(epoch), 0.0};
}

void Clock::advance(double seconds) {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.time.set || !std::isfinite(seconds)) return;
    const double whole = std::floor(seconds);
    s.time.seconds += static_cast<std::int64_t>(whole);
    s.time.fraction += seconds - whole;
    if (s.time.fraction >= 1.0) {
        s.time.fraction -= 1.0;
        s.time.seconds += 1;
    }
}

void Clock::useSystemClock() {
    ClockState& s = state();
    std::lock_guard lock(s.mutex);
    s.time = {};
}

bool Clock::isSet() {
    return snapshot().set;
}

}  // namespace engine
