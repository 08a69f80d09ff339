// Lives on the wall clock: the arithmetic.
#include "progression/LifeClock.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>

namespace lives {

namespace {

// The stored fields come from the record and may hold anything; results saturate instead of
// overflowing.
int saturate(std::int64_t v) {
    // The clamp works in 64 bits, before the cast could lose anything.
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Tuples compare from the first element on, so with the year first and the second last, comparing
// two of them orders the times chronologically.
auto fields(const engine::LocalTime& t) {
    return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Days from 1970-01-01 to the civil date, for any month (carried into the year) and any day.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Months outside 1 to 12 move the year by whole twelves: month 13 becomes January of the next
    // year, month 0 December of the year before.
    y += (m - 1) >= 0 ? (m - 1) / 12 : -((12 - m) / 12);
    m = ((m - 1) % 12 + 12) % 12 + 1;
    // The year is counted from March, which puts the leap day at its very end; January and
    // February therefore belong to the year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Days before the month, counted from March: 0 for March, 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The day is added linearly, so day 0 is the last day of the month before. 719468 moves the
    // origin from 1 March of year 0 to 1970-01-01.
    return era * 146097 + doe - 719468 + (d - 1);
}

// The inverse of daysFromCivil. It fills in the date fields only; the time of day is left to the
// caller.
void civilFromDays(std::int64_t z, engine::LocalTime& t) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out first, so that the division by 365 gives a year of the era from 0 to
    // 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    t.year = saturate(yoe + era * 400 + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
}

// Plain division rounds toward zero, which would put a time before 1970 on the wrong day: -1 /
// 1440 is 0, while the floor is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

bool isAhead(const engine::LocalTime& reference, const engine::LocalTime& now) {
    return fields(reference) > fields(now);
}

int gameTimeSeconds(const engine::LocalTime& reference, const engine::LocalTime& now) {
    auto diff = [](int a, int b) { return static_cast<std::int64_t>(a) - b; };
    if (diff(now.year, reference.year) > 0 || diff(now.month, reference.month) > 0 ||
        diff(now.day, reference.day) > 0) {
        return kTooOld;
    }
    // The hour fields are compared, not the full span: from 10:00:00, 12:59:59 still gives 10799
    // seconds and 13:00:00 gives kTooOld.
    const std::int64_t h = diff(now.hour, reference.hour);
    if (h > 2) return kTooOld;
    return saturate(h * 3600 + diff(now.minute, reference.minute) * 60 +
                    diff(now.second, reference.second));
}

CatchUp catchUp(int storedLives, int elapsedSeconds) {
    // Tested before the clamp below, which would turn kTooOld (-1) into 0 seconds. The default
    // answer is a full set at 29:59.
    if (elapsedSeconds == kTooOld) return CatchUp{};
    const std::int64_t t = std::max(elapsedSeconds, 0);
    // Traced for 2 stored lives and 4000 seconds: 66 minutes hold 2 periods, so 4 lives; 6 minutes
    // and 40 seconds are left over, and the countdown starts at 23:19.
    const std::int64_t minutes = t / 3600 * 60 + (t % 3600) / 60;
    const std::int64_t periods = minutes / kPeriodMinutes;
    std::int64_t lives = std::max(storedLives, 0) + periods;
    CatchUp result;
    if (lives > kMaxLives) {
        lives = kMaxLives;
        result.moveReference = true;
    } else if (periods > 0) {
        result.moveReference = true;
    }
    result.lives = static_cast<int>(lives);
    result.startMinutes -= static_cast<int>(minutes % kPeriodMinutes);
    result.startSeconds -= static_cast<int>(t % 60);
    return result;
}

Digits digitsOf(int minutes, int seconds) {
    return Digits{minutes / 10, minutes % 10, seconds / 10, seconds % 10};
}

bool countDown(Digits& digits) {
    // From the seconds units up to the minutes tens.
    static constexpr std::array<std::pair<int, int>, 4> kOrder = {std::pair{3, 9}, std::pair{2, 5},
                                                                  std::pair{1, 9}, std::pair{0, 2}};
    for (const auto& [index, highest] : kOrder) {
        // From 10:00 the three lower digits borrow in turn and become 9, 5 and 9, then the minutes
        // tens go from 1 to 0: 09:59. A negative digit borrows just as a zero does.
        int& digit = digits[index];
        if (digit > highest) digit = highest;
        if (digit - 1 >= 0) {
            digit -= 1;
            return false;
        }
        digit = highest;
    }
    return true;
}

void takeAway(Digits& digits, int awaySeconds) {
    const std::int64_t r = awaySeconds;
    // Seconds and minutes are reduced separately, with no borrow between them: 12:05 less 70
    // seconds leaves the digits 1, 1, 0 and -5.
    const std::int64_t s = std::int64_t(digits[2]) * 10 + digits[3] - r % 60;
    const std::int64_t m = std::int64_t(digits[0]) * 10 + digits[1] - r / 60;
    digits = Digits{saturate(m / 10), static_cast<int>(m % 10), saturate(s / 10),
                    static_cast<int>(s % 10)};
}

AwayCredit awayCredit(int storedLives, int periods) {
    if (periods <= 0 || storedLives >= kMaxLives) return AwayCredit{};
    const int lives = std::max(storedLives, 0);
    // With 3 lives, one period credits 1 life and 30 minutes, while two reach the cap and move the
    // reference to now. The sum is made in 64 bits so that a huge count cannot overflow; past this
    // line fewer than five periods remain.
    if (std::int64_t(lives) + periods >= kMaxLives) return AwayCredit{kMaxLives - lives, 0, true};
    return AwayCredit{periods, periods * kPeriodMinutes, false};
}

engine::LocalTime addMinutes(const engine::LocalTime& t, int minutes) {
    const std::int64_t total = (daysFromCivil(t.year, t.month, t.day) * 24 + t.hour) * 60 +
                               std::int64_t(t.minute) + minutes;
    engine::LocalTime out;
    civilFromDays(floorDiv(total, 1440), out);
    // The floor keeps this between 0 and 1439, even when negative minutes lead back past midnight.
    // 23:50 plus 30 minutes gives 20, which is 00:20 on the next day.
    const std::int64_t inDay = total - floorDiv(total, 1440) * 1440;
    out.hour = static_cast<int>(inDay / 60);
    out.minute = static_cast<int>(inDay % 60);
    out.second = t.second;
    return out;
}

}  // namespace lives
