// The level check's rules on their own: the bot's line read back from a log, the medians and
// rates, which levels are warned about, and the names and files a pack may hold.
#include "shell/LevelCheckReport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "shell/LevelCheck.h"
#include "support/TestSupport.h"

namespace {

using shell::BotRun;
using shell::LevelFigures;

// The rows fix what the reader accepts: a log without a bot line gives no run, the last of several
// bot lines counts, text after the seconds is ignored, and the seconds may have one decimal or
// two.
TEST(LevelCheckReport, ReadsTheLastBotLineOfALog) {
    struct Case {
        const char* log;
        std::optional<BotRun> run;
    };
    const Case cases[] = {
        {"pipplefox: starting\n", std::nullopt},
        {"bot: level 3 won after 12 shots, score 4410, 20.52 s\n", BotRun{true, 12, 4410, 20.52}},
        {"bot: level 3 lost after 0 shots, score 0, 0.00 s (human-like)\n", BotRun{false, 0, 0, 0}},
        {"bot: level 1 timeout after 9 shots, score 10, 600.00 s\n"
         "bot: level 2 won after 4 shots, score 900, 5.5 s\n",
         BotRun{true, 4, 900, 5.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        const std::optional<BotRun> run = shell::lastBotRun(c.log);
        // This has to stop the test on a mismatch: after it, one check of run is enough to know
        // that both optionals can be dereferenced below.
        ASSERT_EQ(run.has_value(), c.run.has_value());
        if (!run) continue;
        EXPECT_EQ(run->won, c.run->won);
        EXPECT_EQ(run->shots, c.run->shots);
        EXPECT_EQ(run->score, c.run->score);
        EXPECT_DOUBLE_EQ(run->seconds, c.run->seconds);
    }
}

// The runs are deliberately out of order, so a median that took the middle element without sorting
// would fail: shots 10, 30, 20 must give 20, and seconds 1, 9, 4 must give 4.
TEST(LevelCheckReport, MediansAndLossRates) {
    const std::vector<BotRun> runs = {{true, 10, 100, 1}, {false, 30, 50, 9}, {true, 20, 300, 4}};
    EXPECT_EQ(shell::medianShots(runs), 20);
    EXPECT_EQ(shell::medianScore(runs), 100);
    EXPECT_EQ(shell::medianSeconds(runs), 4);
    EXPECT_DOUBLE_EQ(shell::lossRate(runs), 1.0 / 3);
    // An even count takes the mean of the two middle values, (10 + 13) / 2 = 11.5, so the median
    // cannot be a whole-number type.
    const std::vector<BotRun> even = {{true, 10, 0, 0}, {true, 13, 0, 0}};
    EXPECT_EQ(shell::medianShots(even), 11.5);
    // No runs count as all lost, which also keeps the rate clear of a division by zero.
    EXPECT_EQ(shell::lossRate({}), 1.0);
}

TEST(LevelCheckReport, WinRangeNarrowsWithMoreRuns) {
    struct Case {
        int won, runs;
        double low, high;
    };
    const Case cases[] = {
        {4, 4, 0.510, 1.0},    {0, 4, 0.0, 0.490},     {2, 4, 0.150, 0.850},
        {8, 16, 0.280, 0.720}, {32, 64, 0.381, 0.619}, {0, 0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.runs));
        const shell::RateRange range = shell::winRange(c.won, c.runs);
        // The expected bounds are rounded to three decimals, so the tolerance only has to cover
        // that rounding.
        EXPECT_NEAR(range.low, c.low, 0.002);
        EXPECT_NEAR(range.high, c.high, 0.002);
    }
}

// Levels of `shots` each won by the perfect bot, and the human-like bot winning `humanWins` of 4.
LevelFigures level(int n, int shots, int humanWins, bool perfectWins = true) {
    LevelFigures l;
    l.level = n;
    // Both bots get four runs, and scores and times are the same for every level, so only shots
    // and wins can set one level apart from another.
    for (int i = 0; i < 4; ++i) {
        l.perfect.push_back({perfectWins, shots, 1000, 10});
        // The first humanWins runs are won and the rest lost: 0 loses all four, 4 loses none.
        l.human.push_back({i < humanWins, shots, 900, 12});
    }
    return l;
}

// Ordinary levels here take 10 to 12 shots. Level 3 takes 30, more than twice that, level 6 only
// 3, and level 4 has a usual shot count but loses every human-like run. Level 7 is won by the
// human-like bot each time and is still "never won", because the perfect bot's runs decide that.
TEST(LevelCheckReport, WarnsOfLevelsOutOfLineWithTheirNeighbours) {
    std::vector<LevelFigures> levels = {level(1, 10, 4),        level(2, 11, 4), level(3, 30, 4),
                                        level(4, 12, 0),        level(5, 10, 4), level(6, 3, 4),
                                        level(7, 11, 4, false), level(8, 12, 4)};
    // A malformed level carries a problem and no runs. It gets no warning text and is counted
    // apart from the levels that were played.
    LevelFigures broken;
    broken.level = 9;
    broken.problem = "not a readable property list";
    levels.push_back(broken);
    shell::markWarnings(levels);
    // One entry per level in the same order as the vector, so a level added above needs its line
    // here too.
    const char* expected[] = {"",
                              "",
                              "far harder than its neighbours",  // shots
                              "far harder than its neighbours",  // the human-like bot's losses
                              "",
                              "far easier than its neighbours",
                              "never won",
                              "",
                              ""};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i].level);
        EXPECT_EQ(levels[i].warning, expected[i]);
    }
    EXPECT_TRUE(shell::checkFailed(levels));
    // Level 9 is the malformed one, level 7 the one never won, and levels 3, 4 and 6 are out of
    // line.
    EXPECT_NE(shell::levelSummary(levels).find("9 levels: 1 malformed, 1 never won, 3 out of line"),
              std::string::npos)
        << shell::levelSummary(levels);
    // Taking away level 9 and then level 7, at index 6, leaves only the three levels out of line
    // with their neighbours. Their warnings stay set, yet they do not fail the check: only a
    // malformed or never won level does.
    levels.pop_back();
    levels.erase(levels.begin() + 6);
    EXPECT_FALSE(shell::checkFailed(levels));
}

// The seed is a number of minutes added to a fixed nine o'clock start, so two seeds never share a
// clock. The rows cross the hour and the day: 900 minutes are 15 hours, which lands on midnight,
// and 1000 are 16 hours 40 minutes, which lands on 01:40 of the next day.
TEST(LevelCheck, EachSeedStartsItsOwnMinute) {
    struct Case {
        int seed;
        const char* clock;
    };
    const Case cases[] = {{0, "2024-05-01 09:00:00"},
                          {59, "2024-05-01 09:59:00"},
                          {60, "2024-05-01 10:00:00"},
                          {900, "2024-05-02 00:00:00"},
                          {1000, "2024-05-02 01:40:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(shell::runClock(c.seed), c.clock);
    }
}

// Zero means "not a level of the pack", so a file numbered 0 reads the same as a wrong name. The
// whole name has to match, which is why a .bak ending is turned away.
TEST(LevelCheck, PackFileNamesAndProblems) {
    EXPECT_EQ(shell::packLevelNumber("level_(12).plist"), 12);
    EXPECT_EQ(shell::packLevelNumber("level_(0).plist"), 0);
    EXPECT_EQ(shell::packLevelNumber("level_(1).plist.bak"), 0);
    EXPECT_EQ(shell::packLevelNumber("level12.plist"), 0);
    testsupport::TempDir dir;
    struct Case {
        const char* text;
        const char* problem;
    };
    // The rows go one step further each time: XML that does not parse, a root of the wrong type, a
    // dictionary without bubbles, and a level with one bubble, which passes.
    const Case cases[] = {
        {"<plist><dict><key>arry0", "not a readable property list (line 1: no element found)"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
         "its root is not a dictionary"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", "it places no bubble"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>arry0</key><dict><key>arr0"
         "</key><integer>3</integer></dict></dict></plist>",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = dir.path() / "level_(1).plist";
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // check opens the file. Each row overwrites the one before.
        std::ofstream(file) << c.text;
        EXPECT_EQ(shell::checkLevelFile(file.string(), 1).problem, c.problem);
    }
}

// A pack folder comes from a player: links that loop or lead nowhere, a pipe, a device or a
// folder under a level's name, a level past the game's last and a folder of thousands of files
// are each reported as the file's problem, never thrown or passed over in silence.
TEST(LevelCheck, AHostilePackFolderIsReadWithAProblemForEachBadFile) {
    // A level that passes the check, so the row numbered 111 can only be refused for its number.
    const char* level =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>arry0</key><dict><key>arr0"
        "</key><integer>3</integer></dict></dict></plist>";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* problem;
    };
    namespace fs = std::filesystem;
    // The first link names itself, so following it never ends; the second points to a file nobody
    // creates. Opening the pipe would wait for a writer and reading /dev/zero would never finish,
    // so the kind of file has to be settled before any reading, or the test hangs.
    const Case cases[] = {
        {"level_(6).plist", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "cannot be read (Too many levels of symbolic links)"},
        {"level_(7).plist", [](const fs::path& p) { fs::create_symlink("gone.plist", p); },
         "a link to nothing"},
        {"level_(8).plist", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a plain file (a device, a pipe or a folder)"},
        {"level_(9).plist", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "not a plain file (a device, a pipe or a folder)"},
        {"level_(10).plist", [](const fs::path& p) { fs::create_directory(p); },
         "not a plain file (a device, a pipe or a folder)"},
        {"level_(111).plist", [&](const fs::path& p) { std::ofstream(p) << level; },
         "the game has only 110 levels"},
        {"level_(2).plist", [&](const fs::path& p) { std::ofstream(p) << level; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so the single entry expected below can only come from that
        // row's file.
        testsupport::TempDir dir;
        c.make(dir.path() / c.name);
        const std::vector<shell::LevelFigures> levels = shell::readLevelFolder(dir.path().string());
        ASSERT_EQ(levels.size(), 1u);
        EXPECT_EQ(levels[0].file, c.name);
        EXPECT_EQ(levels[0].problem, c.problem);
    }
    // None of these 1200 names is a level's, so the one entry that comes back is the report of the
    // limit itself.
    testsupport::TempDir crowded;
    for (int i = 0; i < 1200; ++i) std::ofstream(crowded.path() / ("note" + std::to_string(i)));
    const std::vector<shell::LevelFigures> levels = shell::readLevelFolder(crowded.path().string());
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].problem, "the folder holds more than 1000 files; the rest were not read");
}

// A pack's levels 1, 2, 3 and 5 in a real folder: the folder reads as four good levels, and the
// gap is named by the file that is missing.
TEST(LevelCheck, AGapInAPacksNumbersIsNamed) {
    const std::string level =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>arry0</key><dict><key>arr0"
        "</key><integer>3</integer></dict></dict></plist>";
    testsupport::TempDir dir;
    // Leaves out 4, the gap the test is about.
    for (int n : {1, 2, 3, 5})
        std::ofstream(dir.path() / ("level_(" + std::to_string(n) + ").plist")) << level;
    std::ofstream(dir.path() / "level_(200).plist") << level;  // past the game's last: no gap
    const std::vector<LevelFigures> levels = shell::readLevelFolder(dir.path().string());
    // Level 200 still gets an entry of its own. The loop below looks at the first four only, which
    // relies on the entries being in order of level number.
    ASSERT_EQ(levels.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(levels[i].problem, "") << levels[i].file;
    // Only 4 is named: if 200 counted as the pack's end, every number from 6 up would be listed as
    // well.
    EXPECT_EQ(shell::missingPackLevels(levels),
              std::vector<std::string>{"level_(4).plist: level 4 is missing"});
    // The folder is read again because the earlier figures know nothing of the new file.
    std::ofstream(dir.path() / "level_(4).plist") << level;
    EXPECT_EQ(shell::missingPackLevels(shell::readLevelFolder(dir.path().string())),
              std::vector<std::string>{});
}

// A file the game plays as written but warns of: its warnings reach the level's figures, its
// note says how many, and they are listed after the table with the pack's missing levels.
TEST(LevelCheck, AFilesWarningsAreCountedInItsNoteAndListedAfterTheTable) {
    testsupport::TempDir dir;
    // Both bubbles are in arry0, so the file earns two warnings: one for the stone in the top row,
    // and one because 2 of its 2 bubbles lie above arry8. Neither is a problem, so the level still
    // counts as playable.
    std::ofstream(dir.path() / "level_(2).plist")
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>arry0</key><dict><key>"
           "arr0</key><integer>20</integer><key>arr1</key><integer>3</integer></dict></dict>"
           "</plist>";
    std::vector<LevelFigures> levels = shell::readLevelFolder(dir.path().string());
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].problem, "");
    ASSERT_EQ(levels[0].fileWarnings.size(), 2u);
    EXPECT_TRUE(levels[0].fileWarnings[0].starts_with("arry0.arr0: a stone in the top row"));
    EXPECT_TRUE(
        levels[0].fileWarnings[1].starts_with("starts mostly hidden under the top bar: 2 "
                                              "of its 2 bubbles are above arry8"));
    // The runs are filled in by hand, as reading a folder plays nothing. The perfect bot's win
    // keeps "never won" out of the note, and a level alone has no neighbours to be compared with.
    levels[0].perfect = {BotRun{true, 3, 900, 4}};
    levels[0].human = {BotRun{false, 9, 100, 20}};
    shell::markWarnings(levels);
    const std::string table = shell::levelTable(levels);
    EXPECT_NE(table.find("  2 file warnings below\n"), std::string::npos) << table;
    // Missing levels come first, then each level's own warnings in the order they were found.
    // Level 1 is missing because a pack is counted from 1, not from its lowest file.
    EXPECT_EQ(shell::fileWarnings(levels, shell::missingPackLevels(levels)),
              "warning: level_(1).plist: level 1 is missing (--levels ends the pack before it)\n"
              "warning: level 2, level_(2).plist: " +
                  levels[0].fileWarnings[0] +
                  "\nwarning: level 2, level_(2).plist: " + levels[0].fileWarnings[1] + "\n");
}

// The explanation printed under the table states the warning rule with the numbers the rule
// itself uses: a level a quarter more often lost than its neighbours is not warned, one half
// more often is.
TEST(LevelCheckReport, TheGuideStatesTheRuleTheWarningsFollow) {
    const std::string guide = shell::reportGuide();
    // The 50 points here and the 2 times below are written out, so a change to either limit needs
    // an edit here; the neighbour count follows its constant.
    EXPECT_NE(guide.find("50 points or more above the mean"), std::string::npos) << guide;
    EXPECT_NE(guide.find("up to " + std::to_string(shell::kNeighbours) + " played levels"),
              std::string::npos)
        << guide;
    EXPECT_NE(guide.find("more than 2 times the median"), std::string::npos) << guide;
    EXPECT_NE(guide.find("seconds of game time"), std::string::npos) << guide;
    // Hides the helper of the same name above. Shots are 10 throughout, so only the human-like
    // bot's losses can cause a warning.
    const auto level = [](int n, int humanWins) {
        LevelFigures l;
        l.level = n;
        l.perfect = std::vector<BotRun>(4, BotRun{true, 10, 1000, 10});
        for (int i = 0; i < 4; ++i) l.human.push_back(BotRun{i < humanWins, 10, 1000, 10});
        return l;
    };
    // The two neighbours lose nothing, so their mean loss is 0. Three wins of 4 put level 3 at 25
    // points above it, with no warning; two wins put it at exactly 50, which already warns, so the
    // limit is inclusive.
    for (int humanWins : {3, 2}) {
        std::vector<LevelFigures> levels = {level(1, 4), level(2, 4), level(3, humanWins)};
        shell::markWarnings(levels);
        EXPECT_EQ(levels[2].warning, humanWins == 2 ? "far harder than its neighbours" : "")
            << humanWins;
    }
}

}  // namespace
