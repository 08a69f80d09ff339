// A terminate or interrupt signal ends the real pipplefox binary the way closing its window does,
// whether it plays by itself, runs frames or runs a driver script, in a window under xvfb-run or
// headless:
// it exits with 0 soon after, and the player record is closed properly (checkpointed, so no
// write-ahead log is left beside it) and holds what the run wrote.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameRun.h"
#include "engine/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

using e2e::readFile;
using Clock = std::chrono::steady_clock;

// How long a run may take to come up, and to end once signalled, before it counts as hung. The
// script itself waits far longer than either.
constexpr auto kStartLimit = std::chrono::seconds(90);
constexpr auto kEndLimit = std::chrono::seconds(20);

// The scripts write the record, mark that they did, and then wait or play far longer than the
// test waits: only the signal can end them in time.
constexpr const char* kWaitScript = "store passLevel 7\nlog-mark stored\nwait 80000\n";
constexpr const char* kBotScript = "store passLevel 7\nlevel 1\nlog-mark stored\nautoplay 3600\n";

struct Case {
    const char* name;
    bool window;
    const char* script;  // none: the game plays by itself (headless: for as many frames as it may)
    int signal;
    // A line the log holds at the end; the bot under a game that ended is still playing.
    const char* endLine;
};

bool haveXvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// The game started through a small shell script that writes its process number and then becomes
// the game, so the signal goes to the game itself and not to xvfb-run.
pid_t launch(const testsupport::TempDir& dir, const Case& c) {
    const std::filesystem::path script = dir.path() / "script.txt";
    if (c.script) std::ofstream(script) << c.script;
    std::string game = "exec '" + testsupport::gameBinary().string() + "' --userdir '" +
                       (dir.path() / "user").string() + "' --assets '" +
                       testsupport::assetDir().string() + "' --log '" +
                       (dir.path() / "game.log").string() + "' --no-sound --no-music";
    if (c.script) {
        game += " --script '" + script.string() + "'";
    } else if (!c.window) {
        game += " --frames 2000000000";
    }
    game += c.window ? " --renderer software" : " --headless";
    const std::filesystem::path runner = dir.path() / "run.sh";
    std::ofstream(runner) << "echo $$ > '" << (dir.path() / "pid").string() << "'\n"
                          << game << "\n";
    // SDL's window start on X11 opens D-Bus, whose library keeps a buffer to the end; under the
    // leak checker of a sanitised build only that library's leaks are let pass.
    const std::filesystem::path leaks = dir.path() / "leaks.supp";
    std::ofstream(leaks) << "leak:libdbus-1.so\n";
    const std::string command = "LSAN_OPTIONS=suppressions='" + leaks.string() +
                                "' SDL_AUDIODRIVER=dummy exec " +
                                (c.window ? "xvfb-run -a -s '-screen 0 800x1000x24' " : "") +
                                "sh '" + runner.string() + "' >/dev/null 2>&1";
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The game's own process number once its log shows the line, or 0.
pid_t waitForLine(const testsupport::TempDir& dir, const std::string& line) {
    const Clock::time_point until = Clock::now() + kStartLimit;
    while (Clock::now() < until) {
        if (readFile(dir.path() / "game.log").find(line) != std::string::npos) {
            return static_cast<pid_t>(std::atoi(readFile(dir.path() / "pid").c_str()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

// The child's wait status once it has ended within the limit; -1 when it had to be killed.
int waitForEnd(pid_t child, pid_t game) {
    const Clock::time_point until = Clock::now() + kEndLimit;
    int status = 0;
    while (Clock::now() < until) {
        if (waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(game, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

class SignalRun : public ::testing::TestWithParam<Case> {};

TEST_P(SignalRun, EndsAsClosingTheWindowDoesWithTheRecordFlushed) {
    const Case& c = GetParam();
    if (c.window && !haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    testsupport::TempDir dir;
    const pid_t child = launch(dir, c);
    ASSERT_GT(child, 0);
    // A run without a script is ready once the title shows; it writes the record as it launches.
    const pid_t game = waitForLine(dir, c.script ? "script: [mark] stored" : "title: [enter]");
    if (game <= 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        FAIL() << "the game did not come up\n" << readFile(dir.path() / "game.log");
    }
    ASSERT_EQ(kill(game, c.signal), 0);
    const int status = waitForEnd(child, game);
    const std::string log = readFile(dir.path() / "game.log");
    ASSERT_NE(status, -1) << "still running " << kEndLimit.count() << " s after the signal\n"
                          << log;
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find("pipplefox: finished with 0"), std::string::npos) << log;
    EXPECT_NE(log.find(c.endLine), std::string::npos) << log;

    const std::filesystem::path record = dir.path() / "user" / "UserDefault.sqlite";
    ASSERT_TRUE(std::filesystem::exists(record));
    EXPECT_FALSE(std::filesystem::exists(record.string() + "-wal"))
        << "the record was not closed: its write-ahead log is still there";
    if (c.script) {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.open(record.string()));
        EXPECT_EQ(store.getIntegerForKey("passLevel"), 7);
        store.close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SignalRun,
    ::testing::Values(
        Case{"window_script_term", true, kWaitScript, SIGTERM, "the rest of the script is not run"},
        Case{"window_script_interrupt", true, kWaitScript, SIGINT,
             "the rest of the script is not run"},
        Case{"window_bot_term", true, kBotScript, SIGTERM, "bot: level 1 playing after"},
        Case{"headless_script_term", false, kWaitScript, SIGTERM,
             "the rest of the script is not run"},
        Case{"headless_frames_term", false, nullptr, SIGTERM, "title: [enter]"},
        Case{"window_plain_term", true, nullptr, SIGTERM, "title: [enter]"}),
    testsupport::CaseName());

}  // namespace
