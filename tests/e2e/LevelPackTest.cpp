// --check-levels run by the real binary on small packs: a pack with two good levels, a board no
// bot can win and a file that is no level reports each for what it is and fails;
// a sample of the game's own levels (what CI checks of the built-in levels) passes. --levels
// plays a pack's level with the pack's own player record, and refuses a level it lacks.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "GameRun.h"
#include "LevelChecks.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::Check;
using e2e::checkLevels;
using e2e::lineOf;

fs::path builtInLevel(int n) {
    return testsupport::assetDir() / "level" / ("level_(" + std::to_string(n) + ").plist");
}

TEST(CheckLevels, ReportsGoodUnwinnableAndMalformedLevelsEachForWhatTheyAre) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.ini") << "[pack]\nname = Test pack\nauthor = QA\n";
    fs::copy_file(builtInLevel(1), pack / "level_(1).plist");
    fs::copy_file(builtInLevel(2), pack / "level_(2).plist");
    std::ofstream(pack / "level_(3).plist") << e2e::boardPastTheLine();
    std::ofstream(pack / "level_(4).plist") << "<plist><dict><key>arry0";

    const Check check = checkLevels(dir, pack);
    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_NE(check.out.find("pack \"Test pack\" by QA"), std::string::npos) << check.out;
    for (int good : {1, 2}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(lineOf(check.out, good).starts_with(std::to_string(good) + "      4/4"))
            << check.out;
        EXPECT_EQ(lineOf(check.out, good).find("never won"), std::string::npos);
    }
    const std::string lost = lineOf(check.out, 3);
    EXPECT_TRUE(lost.starts_with("3      0/4")) << check.out;
    EXPECT_NE(lost.find("100%"), std::string::npos) << lost;
    EXPECT_NE(lost.find("never won"), std::string::npos) << lost;
    EXPECT_EQ(lineOf(check.out, 4),
              "4      malformed: level_(4).plist: not a readable property list (line 1: no "
              "element found)");
    EXPECT_NE(check.out.find("4 levels: 1 malformed, 1 never won"), std::string::npos) << check.out;
}

// A few of the game's own levels from the start, the middle and the end.
TEST(CheckLevels, ASampleOfTheBuiltInLevelsIsWonAndPasses) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "sample";
    fs::create_directories(pack);
    const int sample[] = {1, 37, 73, 110};
    for (int n : sample) fs::copy_file(builtInLevel(n), pack / builtInLevel(n).filename());
    const Check check = checkLevels(dir, pack);
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("(no pack.ini)"), std::string::npos);
    for (int n : sample) {
        SCOPED_TRACE(n);
        EXPECT_NE(lineOf(check.out, n).find(" 4/4 "), std::string::npos) << check.out;
    }
    EXPECT_NE(check.out.find("4 levels: 0 malformed, 0 never won"), std::string::npos);
}

// The report without its last line, the wall time, which is all that may differ between runs.
std::string withoutWallTime(const std::string& out) {
    const std::size_t last = out.rfind("check-levels: ");
    return last == std::string::npos ? out : out.substr(0, last);
}

// The perfect bot's median score on a level's line (the fourth field).
double perfectScore(const std::string& line) {
    std::istringstream fields(line);
    std::string level, tally;
    double shots = 0, score = -1;
    fields >> level >> tally >> shots >> score;
    return score;
}

// Run i of every level plays seed K + i whichever worker takes it: the table is the same for one
// job or three, and two seeds' runs together give the median of the two runs alone.
TEST(CheckLevels, EveryRunPlaysItsOwnSeedWhateverTheJobs) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    for (int n : {1, 2}) fs::copy_file(builtInLevel(n), pack / builtInLevel(n).filename());

    const Check one = checkLevels(dir, pack, "--runs 6 --jobs 1");
    const Check three = checkLevels(dir, pack, "--runs 6 --jobs 3");
    ASSERT_EQ(one.exitCode, 0) << one.out;
    EXPECT_EQ(withoutWallTime(one.out), withoutWallTime(three.out));
    EXPECT_TRUE(lineOf(one.out, 1).starts_with("1      6/6")) << one.out;
    EXPECT_NE(one.out.find("24 games in"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("of 12 runs, the human-like bot"), std::string::npos) << one.out;

    const double seed0 = perfectScore(lineOf(checkLevels(dir, pack, "--runs 1").out, 2));
    const double seed1 =
        perfectScore(lineOf(checkLevels(dir, pack, "--runs 1 --seed-offset 1").out, 2));
    const double both = perfectScore(lineOf(checkLevels(dir, pack, "--runs 2").out, 2));
    ASSERT_GT(seed0, 0);
    ASSERT_GT(seed1, 0);
    EXPECT_NE(seed0, seed1) << "the two seeds dealt the same game";
    EXPECT_DOUBLE_EQ(both, (seed0 + seed1) / 2);
}

int runGame(const testsupport::TempDir& dir, const std::string& args) {
    const std::string command = "'" + testsupport::gameBinary().string() + "' " + args + " >'" +
                                (dir.path() / "out.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LevelPack, IsPlayedWithItsOwnRecordAndRefusesALevelItLacks) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.ini") << "[pack]\nname = Woods 2\nauthor = QA\n";
    // The pack's level 1 is the game's level 2, so a pack run and a built-in run differ.
    fs::copy_file(builtInLevel(2), pack / "level_(1).plist");
    const fs::path user = dir.path() / "user", store = dir.path() / "store.json";
    std::ofstream(dir.path() / "play.txt")
        << "clock 2024-05-01 09:30:00\nlevel 1\nautoplay 120\nwait 4\ndump-store " << store.string()
        << "\n";
    const std::string common = "--headless --datadir '" + testsupport::assetDir().string() +
                               "' --userdir '" + user.string() + "' --levels '" + pack.string() +
                               "'";
    ASSERT_EQ(runGame(dir, common + " --script '" + (dir.path() / "play.txt").string() +
                               "' --log '" + (dir.path() / "game.log").string() + "'"),
              0)
        << e2e::readFile(dir.path() / "out.txt");
    std::smatch won;
    const std::string log = e2e::readFile(dir.path() / "game.log");
    ASSERT_TRUE(
        std::regex_search(log, won, std::regex("bot: level 1 won after \\d+ shots, score (\\d+)")))
        << log;
    EXPECT_TRUE(fs::exists(user / "packs" / "Woods_2" / "UserDefault.sqlite"));
    EXPECT_FALSE(fs::exists(user / "UserDefault.sqlite")) << "the game's own record was touched";
    EXPECT_NE(e2e::readFile(store).find("\"level_1_HightScore\": " + won[1].str()),
              std::string::npos);

    // The same script without the pack plays the game's own level 1, to another score.
    const fs::path plain = dir.path() / "plain";
    ASSERT_EQ(
        runGame(dir, "--headless --datadir '" + testsupport::assetDir().string() + "' --userdir '" +
                         plain.string() + "' --script '" + (dir.path() / "play.txt").string() +
                         "' --log '" + (dir.path() / "plain.log").string() + "'"),
        0);
    const std::string plainLog = e2e::readFile(dir.path() / "plain.log");
    EXPECT_NE(plainLog.find("bot: level 1 won"), std::string::npos);
    EXPECT_EQ(plainLog.find("score " + won[1].str() + ","), std::string::npos) << plainLog;

    EXPECT_EQ(runGame(dir, common + " --level 2"), 2);
    EXPECT_NE(e2e::readFile(dir.path() / "out.txt").find("has no level 2"), std::string::npos);
}

// A name longer than a file system allows in one folder name still gets the pack played, in a
// folder of the name's first 128 characters.
TEST(LevelPack, ALongNameIsCutToAFolderNameThatCanBeMade) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.ini") << "[pack]\nname = " << std::string(300, 'w') << "\n";
    fs::copy_file(builtInLevel(2), pack / "level_(1).plist");
    std::ofstream(dir.path() / "play.txt") << "clock 2024-05-01 09:30:00\nlevel 1\nwait 1\n";
    const fs::path user = dir.path() / "user";
    EXPECT_EQ(runGame(dir, "--headless --datadir '" + testsupport::assetDir().string() +
                               "' --userdir '" + user.string() + "' --levels '" + pack.string() +
                               "' --script '" + (dir.path() / "play.txt").string() + "'"),
              0)
        << e2e::readFile(dir.path() / "out.txt");
    EXPECT_TRUE(fs::is_directory(user / "packs" / std::string(128, 'w')));
}

// A level file linked to itself made the folder reader throw and both commands abort.
TEST(LevelPack, ALoopingLinkIsAProblemOfItsFileNotACrash) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    fs::copy_file(builtInLevel(2), pack / "level_(1).plist");
    fs::create_symlink("level_(6).plist", pack / "level_(6).plist");

    const Check check = checkLevels(dir, pack, "--jobs 2 --runs 1");
    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_EQ(lineOf(check.out, 6),
              "6      malformed: level_(6).plist: cannot be read (Too many levels of symbolic "
              "links)")
        << check.out;

    std::ofstream(dir.path() / "play.txt") << "level 1\nwait 1\n";
    EXPECT_EQ(
        runGame(dir, "--headless --datadir '" + testsupport::assetDir().string() + "' --userdir '" +
                         (dir.path() / "user").string() + "' --levels '" + pack.string() +
                         "' --script '" + (dir.path() / "play.txt").string() + "'"),
        2);
    EXPECT_NE(e2e::readFile(dir.path() / "out.txt")
                  .find("level_(6).plist: cannot be read (Too many levels of symbolic links)"),
              std::string::npos)
        << e2e::readFile(dir.path() / "out.txt");
}

// A broken pack.ini names no pack: playing on under the folder's name would move the pack's
// record and its progress would seem lost.
TEST(LevelPack, ABrokenPackIniRefusesThePack) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    fs::copy_file(builtInLevel(2), pack / "level_(1).plist");
    std::ofstream(pack / "pack.ini") << "[pack\nname = Woods 2\n";
    const fs::path user = dir.path() / "user";
    EXPECT_EQ(
        runGame(dir, "--headless --datadir '" + testsupport::assetDir().string() + "' --userdir '" +
                         user.string() + "' --levels '" + pack.string() + "'"),
        2);
    EXPECT_NE(e2e::readFile(dir.path() / "out.txt")
                  .find("has a broken pack.ini (line 1: bad section header)"),
              std::string::npos)
        << e2e::readFile(dir.path() / "out.txt");
    EXPECT_FALSE(fs::exists(user / "packs" / "pack")) << "no record under the folder's name";
}

// A built-in level's file with its first cell's value replaced by `value`.
std::string builtInWithFirstCell(int n, const std::string& value) {
    std::string text = e2e::readFile(builtInLevel(n));
    const std::string first = "<key>arr0</key>\n        <integer>";
    const std::size_t at = text.find(first) + first.size();
    text.replace(at, text.find('<', at) - at, value);
    return text;
}

// Both commands say what is wrong with a pack's files, by file and cell: --levels refuses a
// pack with a level it cannot play and says where a gap in its numbers ends it, --check-levels
// marks the level malformed, lists the gap and the warnings of the levels it plays, and
// explains its table.
TEST(LevelPack, ReadingErrorsAndGapsAreSaidByFileAndCell) {
    testsupport::TempDir dir;
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    fs::copy_file(builtInLevel(1), pack / "level_(1).plist");
    std::ofstream(pack / "level_(2).plist") << builtInWithFirstCell(2, "42");
    std::ofstream(pack / "level_(4).plist") << builtInWithFirstCell(3, "20");
    const std::string play = "--headless --datadir '" + testsupport::assetDir().string() +
                             "' --userdir '" + (dir.path() / "user").string() + "' --levels '" +
                             pack.string() + "'";
    EXPECT_EQ(runGame(dir, play), 2);
    EXPECT_NE(e2e::readFile(dir.path() / "out.txt")
                  .find("level_(2).plist: arry0.arr0: unknown cell value 42 (a cell holds -1 "
                        "for none, 0 to 7, or 12 to 20)"),
              std::string::npos)
        << e2e::readFile(dir.path() / "out.txt");

    const Check check = checkLevels(dir, pack, "--jobs 2 --runs 1");
    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_EQ(lineOf(check.out, 2),
              "2      malformed: level_(2).plist: arry0.arr0: unknown cell value 42 (a cell holds "
              "-1 for none, 0 to 7, or 12 to 20)");
    EXPECT_NE(lineOf(check.out, 4).find("1 file warning below"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("\nwarning: level_(3).plist: level 3 is missing (--levels ends the "
                             "pack before it)\n"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("\nwarning: level 4, level_(4).plist: arry0.arr0: a stone in the top "
                             "row never falls"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("\nHow to read it:\n"), std::string::npos) << check.out;

    // Without the bad level the pack plays, up to its gap, and says where it ends.
    std::ofstream(pack / "level_(2).plist") << builtInWithFirstCell(2, "3");
    std::ofstream(dir.path() / "play.txt") << "level 1\nwait 1\n";
    EXPECT_EQ(runGame(dir, play + " --script '" + (dir.path() / "play.txt").string() + "'"), 0);
    EXPECT_NE(e2e::readFile(dir.path() / "out.txt")
                  .find("] warning: level_(3).plist: level 3 is missing, so the pack ends at "
                        "level 2"),
              std::string::npos)
        << e2e::readFile(dir.path() / "out.txt");
    fs::copy_file(builtInLevel(3), pack / "level_(3).plist");
    std::ofstream(dir.path() / "play.txt") << "level 4\nwait 1\n";
    EXPECT_EQ(runGame(dir, play + " --script '" + (dir.path() / "play.txt").string() + "' --log '" +
                               (dir.path() / "game.log").string() + "'"),
              0)
        << e2e::readFile(dir.path() / "out.txt");
    // In the log file, and in the terminal, where the designer playing the pack sees it.
    for (const char* file : {"game.log", "out.txt"}) {
        EXPECT_NE(e2e::readFile(dir.path() / file)
                      .find("board: [level/level_(4).plist] warning, played as written: "
                            "arry0.arr0: a stone"),
                  std::string::npos)
            << file << ": " << e2e::readFile(dir.path() / file);
    }
}

}  // namespace
