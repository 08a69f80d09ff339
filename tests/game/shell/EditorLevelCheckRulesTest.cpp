// The editor's check on its own: which levels of a pack decide a level's verdict, and the
// summary made of their figures.
#include <gtest/gtest.h>

#include "shell/EditorLevelCheck.h"

namespace {

using shell::LevelFigures;

LevelFigures named(int level, std::string problem = "") {
    LevelFigures l;
    l.level = level;
    l.file = "level_(" + std::to_string(level) + ").plist";
    l.problem = std::move(problem);
    return l;
}

TEST(EditorLevelCheck, TheNeighboursAreThePlayableLevelsBesideIt) {
    // Levels 1..9, 4 broken, then a file not named as a level.
    std::vector<LevelFigures> pack;
    for (int n = 1; n <= 9; ++n) pack.push_back(named(n, n == 4 ? "it places no bubble" : ""));
    LevelFigures misnamed = named(0, "not named level_(N).plist");
    misnamed.file = "extra.plist";
    pack.push_back(misnamed);
    struct Case {
        int level;
        std::vector<int> levels;  // empty: not checked
        std::size_t at;
    };
    const Case cases[] = {
        {1, {1, 2, 3, 5}, 0},
        {5, {1, 2, 3, 5, 6, 7, 8}, 3},
        {6, {2, 3, 5, 6, 7, 8, 9}, 3},
        {9, {6, 7, 8, 9}, 3},
        {4, {}, 0},
        {10, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const shell::Neighbourhood n = shell::neighbourhoodOf(pack, c.level);
        std::vector<int> levels;
        for (const LevelFigures& l : n.levels) levels.push_back(l.level);
        if (c.levels.empty()) {
            EXPECT_FALSE(n.at.has_value());
            // A broken level comes back alone with its problem; a missing one not at all.
            EXPECT_EQ(levels, c.level == 4 ? std::vector<int>{4} : std::vector<int>{});
            continue;
        }
        ASSERT_TRUE(n.at.has_value());
        EXPECT_EQ(*n.at, c.at);
        EXPECT_EQ(levels, c.levels);
    }
}

// A level of `runs` runs per bot: the perfect bot wins `perfectWins` in `shots`, the human-like
// bot `humanWins`, taking `humanShots[i]` shots in run i (the last one repeated).
LevelFigures played(int level, int runs, int perfectWins, int shots, int humanWins,
                    std::vector<int> humanShots) {
    LevelFigures l = named(level);
    for (int i = 0; i < runs; ++i) {
        l.perfect.push_back({i < perfectWins, shots, 1000, 10});
        const int h = humanShots[std::min<std::size_t>(i, humanShots.size() - 1)];
        l.human.push_back({i < humanWins, h, 800, 12});
    }
    return l;
}

TEST(EditorLevelCheck, TheSummaryIsTheLevelsFiguresAndItsWarningAmongItsNeighbours) {
    struct Case {
        const char* name;
        std::vector<LevelFigures> levels;
        std::size_t at;
        int humanWins, medianShots, perfectWins;
        const char* verdict;
    };
    const LevelFigures easy = played(1, 4, 4, 10, 4, {10});
    // Half the runs 21 shots and half 22: the median 21.5, said as 22.
    std::vector<int> halves(8, 21);
    halves.resize(16, 22);
    const Case cases[] = {
        {"in line", {easy, played(2, 16, 16, 11, 12, {9, 11, 12, 30}), easy}, 1, 12, 30, 16, ""},
        {"far harder",
         {easy, played(2, 16, 16, 12, 3, {20}), easy},
         1,
         3,
         20,
         16,
         "far harder than its neighbours"},
        {"far easier",
         {easy, played(2, 16, 16, 4, 16, {4}), easy},
         1,
         16,
         4,
         16,
         "far easier than its neighbours"},
        {"never won", {easy, played(2, 16, 0, 50, 0, {50}), easy}, 1, 0, 50, 0, "never won"},
        {"alone", {played(2, 16, 16, 12, 3, {20})}, 0, 3, 20, 16, ""},
        {"median between two", {played(2, 16, 16, 12, 8, halves)}, 0, 8, 22, 16, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const editor::LevelCheckSummary s = shell::summarizeCheck(c.levels, c.at);
        EXPECT_EQ(s.problem, "");
        EXPECT_EQ(s.runs, static_cast<int>(c.levels[c.at].human.size()));
        EXPECT_EQ(s.humanWins, c.humanWins);
        EXPECT_EQ(s.medianShots, c.medianShots);
        EXPECT_EQ(s.perfectWins, c.perfectWins);
        EXPECT_EQ(s.verdict, c.verdict);
        const shell::RateRange range = shell::winRange(c.humanWins, s.runs);
        EXPECT_DOUBLE_EQ(s.winRateLow, range.low);
        EXPECT_DOUBLE_EQ(s.winRateHigh, range.high);
    }
    std::vector<LevelFigures> broken = {named(3, "the game could not play it (see a run's log)")};
    const editor::LevelCheckSummary s = shell::summarizeCheck(broken, 0);
    EXPECT_EQ(s.problem, "the game could not play it (see a run's log)");
    EXPECT_EQ(s.runs, 0);
}

}  // namespace
