// The editor's check of one level with the real game as its workers: polled once a frame it
// never waits, it plays the level as --check-levels does (the same figures for the same runs),
// knows a level it has checked until its file changes, leaves no copy of the game behind when
// it is cancelled, restarted or dropped, and says what keeps a level from being checked.
#include "shell/EditorLevelCheck.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "LevelChecks.h"
#include "editor/LevelCheckText.h"
#include "shell/LevelCheck.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The processes whose parent is this test, zombies too (a copy ended and not reaped is one).
std::set<pid_t> children() {
    std::set<pid_t> out;
    DIR* proc = opendir("/proc");
    if (!proc) return out;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        // A process may end between the listing and the read: stdio reads that as nothing.
        FILE* file = std::fopen(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), "r");
        if (!file) continue;
        char buffer[512] = {};
        const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, file);
        std::fclose(file);
        const std::string stat(buffer, n);
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid()) out.insert(pid);
    }
    closedir(proc);
    return out;
}

shell::WorkerSetup workers(int jobs) {
    shell::WorkerSetup setup;
    setup.program = testsupport::gameBinary().string();
    setup.assets = testsupport::assetDir().string();
    setup.jobs = jobs;
    return setup;
}

// Two rows of two colours in pairs: a few shots win it, for either bot.
std::string easyLevel() {
    return e2e::levelFile({{0, 0, 1, 1, 0, 0, 1, 1, 0, 0}, {1, 1, 0, 0, 1, 1, 0, 0, 1, 1}});
}

// A pack of the easy level 1 and the unwinnable level 2.
fs::path makePack(const testsupport::TempDir& dir) {
    const fs::path pack = dir.path() / "pack";
    fs::create_directories(pack);
    std::ofstream(pack / "pack.ini") << "[pack]\nname = Check pack\nauthor = QA\n";
    std::ofstream(pack / "level_(1).plist") << easyLevel();
    std::ofstream(pack / "level_(2).plist") << e2e::boardPastTheLine();
    return pack;
}

// How one check went, polled once a frame as the editor polls it.
struct Polled {
    editor::LevelCheckSummary summary;
    int polls = 0;
    std::size_t mostChildren = 0;
    std::vector<double> progress;  // as seen after each poll
};

// Four minutes of frames, far more than a check of these small levels takes.
constexpr int kMostFrames = 15000;

Polled pollUntilDone(shell::EditorLevelCheck& check) {
    Polled p;
    while (p.polls < kMostFrames) {
        std::optional<editor::LevelCheckSummary> done = check.poll();
        ++p.polls;
        p.mostChildren = std::max(p.mostChildren, children().size());
        if (done) {
            p.summary = *done;
            return p;
        }
        p.progress.push_back(check.progress());
        EXPECT_TRUE(check.running());
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    ADD_FAILURE() << "no summary after " << p.polls << " frames";
    return p;
}

// Polls the check once a millisecond until a copy of the game runs; the copies then running.
std::set<pid_t> copiesOnceStarted(shell::EditorLevelCheck& check) {
    std::set<pid_t> seen;
    for (int frame = 0; frame < 2000 && seen.empty(); ++frame) {
        EXPECT_EQ(check.poll(), std::nullopt);
        seen = children();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return seen;
}

// "16/16" and so on: the fields of a level's line in --check-levels' table.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

TEST(EditorLevelCheck, PlaysTheLevelAsTheCheckDoes) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    shell::EditorLevelCheck check(workers(4));

    check.start(pack.string(), 1);
    ASSERT_TRUE(check.running());
    const Polled easy = pollUntilDone(check);
    EXPECT_FALSE(check.running());
    EXPECT_EQ(check.poll(), std::nullopt) << "the summary is handed over once";
    EXPECT_TRUE(children().empty());
    EXPECT_GT(easy.mostChildren, 0u);
    EXPECT_LE(easy.mostChildren, 4u) << "more copies at once than the jobs allowed";

    const editor::LevelCheckSummary& s = easy.summary;
    EXPECT_EQ(s.problem, "");
    EXPECT_EQ(s.runs, 16);
    EXPECT_EQ(s.perfectWins, 16);
    EXPECT_GT(s.medianShots, 0);
    EXPECT_EQ(s.verdict, "") << "a neighbour never won measures nothing";

    // The same runs as --check-levels with 16 runs: the same tallies, range and median shots.
    const e2e::Check cli = e2e::checkLevels(dir, pack, "--runs 16 --jobs 4");
    const std::vector<std::string> line = fieldsOf(e2e::lineOf(cli.out, 1));
    ASSERT_GE(line.size(), 9u) << cli.out;
    EXPECT_EQ(line[1], std::to_string(s.perfectWins) + "/16");
    EXPECT_EQ(line[5], std::to_string(s.humanWins) + "/16");
    EXPECT_EQ(line[7], std::to_string(std::lround(s.winRateLow * 100)) + "-" +
                           std::to_string(std::lround(s.winRateHigh * 100)) + "%");
    EXPECT_EQ(line[8], std::to_string(s.medianShots));

    check.start(pack.string(), 2);
    const editor::LevelCheckSummary lost = pollUntilDone(check).summary;
    EXPECT_EQ(lost.runs, 16);
    EXPECT_EQ(lost.perfectWins, 0);
    EXPECT_EQ(lost.humanWins, 0);
    EXPECT_EQ(lost.verdict, "never won");
    EXPECT_EQ(editor::levelCheckText(lost).find("wins 0 of 16 (0-19 %)"), 0u)
        << editor::levelCheckText(lost);
}

// The game behind a gate: each copy waits until the file "gate" is there, then is the game.
class HeldGame {
  public:
    explicit HeldGame(const testsupport::TempDir& dir)
        : program_(dir.path() / "held-game"), gate_(dir.path() / "gate") {
        std::ofstream(program_) << "#!/bin/sh\nwhile [ ! -e '" << gate_.string()
                                << "' ]; do sleep 0.01; done\nexec '"
                                << testsupport::gameBinary().string() << "' \"$@\"\n";
        fs::permissions(program_, fs::perms::owner_all);
    }
    std::string program() const { return program_.string(); }
    void open() const { std::ofstream(gate_) << "open"; }

  private:
    fs::path program_, gate_;
};

// While every copy is held, the polls go on returning at once: a hundred of them, each with
// nothing to hand over, every copy started that the jobs allow and none more. A poll that
// waited for a game would have hung on the first one that started it, until the watchdog let
// the copies go (and the test fails on that).
TEST(EditorLevelCheck, PollsReturnAtOnceWhileEveryGameStillRuns) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    const HeldGame game(dir);
    shell::WorkerSetup setup = workers(4);
    setup.program = game.program();
    shell::EditorLevelCheck check(setup);
    std::atomic<bool> polled{false}, released{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 6000 && !polled; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        released = !polled;
        game.open();
    });

    check.start(pack.string(), 1);
    int emptyPolls = 0;
    for (int frame = 0; frame < 100; ++frame) emptyPolls += !check.poll().has_value();
    const bool heldThroughout = !released;
    const std::size_t copies = children().size();
    const double progress = check.progress();
    polled = true;
    watchdog.join();

    EXPECT_TRUE(heldThroughout) << "a poll waited for a game";
    EXPECT_EQ(emptyPolls, 100);
    EXPECT_EQ(copies, 4u);
    EXPECT_EQ(progress, 0);
    const Polled rest = pollUntilDone(check);
    EXPECT_EQ(rest.summary.runs, 16);
    EXPECT_EQ(rest.summary.perfectWins, 16);
    EXPECT_TRUE(children().empty());
}

TEST(EditorLevelCheck, KnowsALevelCheckedBeforeUntilItsFileChanges) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    shell::EditorLevelCheck check(workers(4));
    check.start(pack.string(), 1);
    const editor::LevelCheckSummary first = pollUntilDone(check).summary;

    check.start(pack.string(), 1);
    const Polled again = pollUntilDone(check);
    EXPECT_EQ(again.mostChildren, 0u) << "played again though nothing changed";
    EXPECT_EQ(editor::levelCheckText(again.summary), editor::levelCheckText(first));

    // Another first row: other games, played again; the neighbour is still known.
    std::ofstream(pack / "level_(1).plist")
        << e2e::levelFile({{2, 2, 1, 1, 2, 2, 1, 1, 2, 2}, {1, 1, 2, 2, 1, 1, 2, 2, 1, 1}});
    check.start(pack.string(), 1);
    const Polled edited = pollUntilDone(check);
    EXPECT_GT(edited.mostChildren, 0u);
    EXPECT_EQ(edited.summary.runs, 16);
    EXPECT_EQ(edited.summary.perfectWins, 16);
    // Only the edited level's 32 games: every share of them done is a whole number of 32nds
    // (with the neighbour's 8 again it would be of 40ths).
    for (double done : edited.progress) {
        EXPECT_NEAR(done * 32, std::round(done * 32), 1e-9) << done;
    }
}

// A level saved again while its games run may be played in both forms: what they make of it is
// shown, but kept for neither form.
TEST(EditorLevelCheck, FiguresOfAFileSavedDuringItsCheckAreNotKept) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    shell::EditorLevelCheck check(workers(2));
    check.start(pack.string(), 1);
    ASSERT_FALSE(copiesOnceStarted(check).empty());
    std::ofstream(pack / "level_(1).plist")
        << e2e::levelFile({{3, 3, 1, 1, 3, 3, 1, 1, 3, 3}, {1, 1, 3, 3, 1, 1, 3, 3, 1, 1}});
    EXPECT_EQ(pollUntilDone(check).summary.runs, 16);

    std::ofstream(pack / "level_(1).plist") << easyLevel();
    check.start(pack.string(), 1);
    EXPECT_GT(pollUntilDone(check).mostChildren, 0u) << "the mixed figures were kept";
}

TEST(EditorLevelCheck, CancelRestartAndTheEndLeaveNoCopyBehind) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    {
        shell::EditorLevelCheck check(workers(3));
        check.start(pack.string(), 1);
        ASSERT_FALSE(copiesOnceStarted(check).empty());
        check.cancel();
        EXPECT_TRUE(children().empty()) << "a copy left running or unreaped";
        EXPECT_FALSE(check.running());
        EXPECT_EQ(check.progress(), 0);
        EXPECT_EQ(check.poll(), std::nullopt);

        check.start(pack.string(), 1);
        const std::set<pid_t> old = copiesOnceStarted(check);
        ASSERT_FALSE(old.empty());
        check.start(pack.string(), 2);
        for (pid_t pid : children()) EXPECT_EQ(old.count(pid), 0u) << "the last check's copy";
        ASSERT_FALSE(copiesOnceStarted(check).empty());
    }
    EXPECT_TRUE(children().empty()) << "the check went and its copies stayed";
}

TEST(EditorLevelCheck, ALevelThatCannotBeReadIsAProblemAndPlaysNothing) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    std::ofstream(pack / "level_(4).plist") << "<plist><dict><key>arry0";
    std::ofstream(pack / "level_(5).plist") << e2e::levelFile({{-1, -1, -1}});
    struct Case {
        const char* name;
        fs::path folder;
        int level;
        std::string problem;
    };
    const auto problemOf = [&](int level) {
        for (const shell::LevelFigures& l : shell::readLevelFolder(pack.string()))
            if (l.level == level) return l.problem;
        return std::string("(not in the folder)");
    };
    const Case cases[] = {
        {"not a property list", pack, 4, problemOf(4)},
        {"no bubble", pack, 5, problemOf(5)},
        {"no such level", pack, 3, "the pack has no level_(3).plist"},
        {"no such folder", dir.path() / "nowhere", 1,
         (dir.path() / "nowhere").string() + " is not a folder"},
    };
    shell::EditorLevelCheck check(workers(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.problem, "");
        check.start(c.folder.string(), c.level);
        EXPECT_FALSE(check.running());
        EXPECT_TRUE(children().empty());
        const std::optional<editor::LevelCheckSummary> s = check.poll();
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->problem, c.problem);
        EXPECT_EQ(s->runs, 0);
        EXPECT_EQ(editor::levelCheckText(*s), "cannot be checked: " + c.problem);
    }
}

}  // namespace

// A game that cannot be started (moved, say, while the editor ran) plays no run: the level is
// a problem, and no copy is left.
TEST(EditorLevelCheck, AGameThatCannotStartIsAProblem) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    shell::WorkerSetup setup = workers(2);
    setup.program = (dir.path() / "no-such-game").string();
    shell::EditorLevelCheck check(setup);
    check.start(pack.string(), 1);
    const Polled p = pollUntilDone(check);
    EXPECT_EQ(p.summary.problem, "the game could not play it");
    EXPECT_EQ(p.summary.runs, 0);
    EXPECT_TRUE(children().empty());
}

// The copies start with only their standard streams open: none of the game's files (its
// record, its window's connection) goes along, however the game opened them.
TEST(EditorLevelCheck, TheCopiesGetNoneOfTheGamesOpenFiles) {
    testsupport::TempDir dir;
    const fs::path pack = makePack(dir);
    const fs::path mine = dir.path() / "record.sqlite";
    std::ofstream(mine) << "the game's own";
    FILE* open = std::fopen(mine.c_str(), "r");  // inherited by any child it is not closed for
    ASSERT_NE(open, nullptr);
    shell::EditorLevelCheck check(workers(2));
    check.start(pack.string(), 1);
    const std::set<pid_t> copies = copiesOnceStarted(check);
    ASSERT_FALSE(copies.empty());
    for (pid_t pid : copies) {
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
            EXPECT_NE(fs::read_symlink(fd.path(), ec), mine) << "copy " << pid << " holds it";
        }
    }
    check.cancel();
    std::fclose(open);
}
