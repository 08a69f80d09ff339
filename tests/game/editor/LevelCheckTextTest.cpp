// The level check's summary in the editor's words.
#include "editor/LevelCheckText.h"

#include <gtest/gtest.h>

namespace {

using editor::LevelCheckSummary;

// Runs are fixed at 16, so humanWins and perfectWins are both counts out of sixteen. The two
// bounds are fractions from 0 to 1, not percentages. With the default empty verdict, the expected
// text ends after the perfect bot's count.
LevelCheckSummary summary(int humanWins, double low, double high, int shots, int perfectWins,
                          std::string verdict = "") {
    LevelCheckSummary s;
    s.runs = 16;
    s.humanWins = humanWins;
    s.winRateLow = low;
    s.winRateHigh = high;
    s.medianShots = shots;
    s.perfectWins = perfectWins;
    s.verdict = std::move(verdict);
    return s;
}

TEST(LevelCheckText, SaysTheWinsTheirRangeTheShotsAndTheVerdict) {
    // A problem replaces the whole summary line, whatever the counts hold. Without a problem, zero
    // runs give "not checked", as the last case shows.
    LevelCheckSummary unread;
    unread.problem = "not a readable property list";
    struct Case {
        const char* name;
        LevelCheckSummary summary;
        const char* text;
    };
    // Percentages are rounded, not cut: 0.858 prints as 86 and 0.035 as 4. A median of 1 takes the
    // singular "shot".
    const Case cases[] = {
        {"plain", summary(11, 0.444, 0.858, 23, 16),
         "wins 11 of 16 (44-86 %), median 23 shots, perfect bot 16/16"},
        {"harder", summary(2, 0.035, 0.360, 40, 9, "far harder than its neighbours"),
         "wins 2 of 16 (4-36 %), median 40 shots, perfect bot 9/16, far harder than its "
         "neighbours"},
        {"never won", summary(0, 0, 0.194, 12, 0, "never won"),
         "wins 0 of 16 (0-19 %), median 12 shots, perfect bot 0/16, never won"},
        {"every run", summary(16, 0.806, 1, 1, 16),
         "wins 16 of 16 (81-100 %), median 1 shot, perfect bot 16/16"},
        {"unreadable", unread, "cannot be checked: not a readable property list"},
        {"no runs", LevelCheckSummary{}, "not checked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editor::levelCheckText(c.summary), c.text);
    }
}

}  // namespace
