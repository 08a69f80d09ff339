// The editor's check on its own: which levels of a pack decide a level's verdict, and the
// summary made of their figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "shell/EditorLevelCheck.h"
#include "shell/LevelCheck.h"
#include "support/TestSupport.h"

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
    // Levels 1..12 and a file not named as a level. Level 4 is broken by what the folder says of
    // it, level 8 by what it holds, which only reading it finds.
    std::vector<LevelFigures> pack;
    for (int n = 1; n <= 12; ++n) pack.push_back(named(n, n == 4 ? "a link to nothing" : ""));
    LevelFigures misnamed = named(0, "not named level_(N).plist");
    misnamed.file = "extra.plist";
    pack.push_back(misnamed);
    struct Case {
        int level;
        std::vector<int> levels;
        std::optional<std::size_t> at;  // none: not checked
        std::set<int> read;             // the levels whose contents were looked at
        std::string problem;            // of a level not checked
    };
    const Case cases[] = {
        {1, {1, 2, 3, 5}, 0, {1, 2, 3, 5}, ""},
        {6, {2, 3, 5, 6, 7, 9, 10}, 3, {2, 3, 5, 6, 7, 8, 9, 10}, ""},
        {12, {9, 10, 11, 12}, 3, {9, 10, 11, 12}, ""},
        {4, {4}, std::nullopt, {}, "a link to nothing"},
        {8, {8}, std::nullopt, {8}, "it places no bubble"},
        {13, {}, std::nullopt, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::set<int> read;
        const shell::Neighbourhood n =
            shell::neighbourhoodOf(pack, c.level, [&read](const LevelFigures& l) {
                read.insert(l.level);
                return l.level == 8 ? std::string("it places no bubble") : std::string();
            });
        std::vector<int> levels;
        for (const LevelFigures& l : n.levels) levels.push_back(l.level);
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(n.at, c.at);
        EXPECT_EQ(read, c.read);
        if (!c.at && !n.levels.empty()) {
            EXPECT_EQ(n.levels.front().problem, c.problem);
        }
    }
}

// Read by name only, a file is judged by what the folder says of it, never by what it holds.
TEST(EditorLevelCheck, AFolderReadByNameOnlyLeavesTheContentsUnread) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "level_(1).plist") << "<plist><dict><key>arry0";
    std::filesystem::create_symlink("nowhere.plist", dir.path() / "level_(2).plist");
    std::ofstream(dir.path() / "level_(200).plist") << "<plist><dict></dict></plist>";
    struct Case {
        shell::LevelFileReading reading;
        bool contentsRead;
    };
    for (const Case c : {Case{shell::LevelFileReading::Contents, true},
                         Case{shell::LevelFileReading::NameOnly, false}}) {
        SCOPED_TRACE(c.contentsRead);
        const std::vector<LevelFigures> levels =
            shell::readLevelFolder(dir.path().string(), c.reading);
        ASSERT_EQ(levels.size(), 3u);
        EXPECT_EQ(levels[0].level, 1);
        EXPECT_EQ(levels[0].problem, c.contentsRead ? shell::levelFileProblem(
                                                          (dir.path() / "level_(1).plist").string())
                                                    : "");
        EXPECT_EQ(levels[1].problem, "a link to nothing");
        EXPECT_EQ(levels[2].level, 200);
        EXPECT_NE(levels[2].problem, "");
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
