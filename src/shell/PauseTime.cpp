// Background absence arithmetic.
#include "shell/PauseTime.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr PauseCredit kLongAbsence{5, 0};
constexpr int kPeriodMinutes = 30;

// The stored fields come from the record and may hold anything; the result saturates instead
// of overflowing.
int saturate(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ClockFields clockFieldsFrom(const std::tm& local) {
    return ClockFields{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

PauseCredit pauseCredit(const ClockFields& stored, const ClockFields& now) {
    auto diff = [](int a, int b) { return static_cast<int64_t>(a) - b; };
    if (diff(now.year, stored.year) > 0 || diff(now.month, stored.month) > 0 ||
        diff(now.day, stored.day) > 0) {
        return kLongAbsence;
    }
    const int64_t dh = diff(now.hour, stored.hour);
    if (dh > 2) return kLongAbsence;
    const int64_t t = 60 * dh + diff(now.minute, stored.minute);
    const int64_t ds = diff(now.second, stored.second);
    // C++ division and remainder truncate toward zero, the remainder keeping t's sign.
    return PauseCredit{saturate(t / kPeriodMinutes), saturate((t % kPeriodMinutes) * 60 + ds)};
}
