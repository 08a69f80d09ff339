// The arithmetic of lives coming back on the wall clock: time since the reference on calendar
// fields, the catch-up a new lives bar makes from it, the mm:ss countdown one displayed second
// at a time, and the time away credited to a bar that stayed alive across the background.
// Plain values in, plain values out; the lives bar calls these.
#pragma once

#include <array>

#include "engine/core/Clock.h"

namespace lives {

inline constexpr int kMaxLives = 5;
inline constexpr int kPeriodMinutes = 30;
// getGameTime's answer when the reference is on another date or three or more hours back.
inline constexpr int kTooOld = -1;

// True when the reference lies after now: the clock was turned back past it.
bool isAhead(const engine::LocalTime& reference, const engine::LocalTime& now);

// Seconds from the reference to now, compared on calendar fields: a later year, month or day,
// or an hour difference above 2, gives kTooOld. Meant for a reference that is not ahead (a
// reference ahead gives a negative count or, on a later day, kTooOld's neighbours).
int gameTimeSeconds(const engine::LocalTime& reference, const engine::LocalTime& now);

// The lives a new bar finds and where its countdown starts.
struct CatchUp {
    int lives = kMaxLives;
    // The reference becomes now: lives were credited (or capped at five).
    bool moveReference = false;
    int startMinutes = 29;
    int startSeconds = 59;
    friend bool operator==(const CatchUp&, const CatchUp&) = default;
};
// From the stored lives and the seconds since the reference (kTooOld for an old one): one life
// per whole 30 minutes, at most five; the countdown starts short by the incomplete period.
CatchUp catchUp(int storedLives, int elapsedSeconds);

// The countdown's four digits as the labels show them: minutes tens, minutes units, seconds
// tens, seconds units. A digit may hold anything a label was given, negative or too big.
using Digits = std::array<int, 4>;
Digits digitsOf(int minutes, int seconds);
// One displayed second down: from the seconds units up, a digit above its highest value (2, 9,
// 5, 9 for the minutes tens to the seconds units) is clamped first; a digit that can go down
// goes down and the count stops; one that cannot takes its highest value and borrows from the
// next. True when even the minutes tens borrowed: a whole period ran out (00:00 -> 29:59).
bool countDown(Digits& digits);
// The seconds spent away taken off the countdown. The units may go negative; the next count
// borrows them.
void takeAway(Digits& digits, int awaySeconds);

// Whole periods spent in the background credited to a bar that stayed alive.
struct AwayCredit {
    int lives = 0;
    // The reference moves on by this many minutes, so the next bar does not count the
    // periods again; none when lives were capped (the reference becomes now).
    int referenceMinutes = 0;
    bool referenceToNow = false;
    friend bool operator==(const AwayCredit&, const AwayCredit&) = default;
};
// `periods` is what the return from the background left: 30-minute periods away, 5 for a long
// absence, negative after the clock was turned back (which credits nothing).
AwayCredit awayCredit(int storedLives, int periods);

// The calendar time `minutes` later (or earlier), carrying over hours, days, months and years.
engine::LocalTime addMinutes(const engine::LocalTime& t, int minutes);

}  // namespace lives
