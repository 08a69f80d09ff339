// How long the game stayed in the background, in 30-minute life periods, from the local time
// stored when it left and the local time when it came back.
#pragma once

#include <ctime>

// Local time as the record stores it: four-digit year, month 1..12, day, hour, minute, second.
struct ClockFields {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
ClockFields clockFieldsFrom(const std::tm& local);

// "pauelife" and "pauetimeRemain" as the foreground writes them.
struct PauseCredit {
    int pauelife = 0;
    int pauetimeRemain = 0;
    friend bool operator==(const PauseCredit&, const PauseCredit&) = default;
};

// Field by field, now minus stored: a later year, month or day, or more than two hours, is a
// long absence (5 lives, 0 s). Otherwise whole 30-minute periods and the seconds into the
// current one, both truncated toward zero, so a clock set back gives negative values.
PauseCredit pauseCredit(const ClockFields& stored, const ClockFields& now);
