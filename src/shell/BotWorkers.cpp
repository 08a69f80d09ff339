// The bot runs' copies of the game: started with posix_spawn, looked in on with waitpid.
#include "shell/BotWorkers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "shell/LevelCheck.h"

extern char** environ;

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The copy's process, or -1 when it could not be started.
pid_t spawnRun(const WorkerSetup& setup, const BotRunOrder& run) {
    std::error_code ec;
    fs::create_directories(run.dir, ec);
    std::ofstream(run.dir / "script.txt") << botRunScript(run);
    const std::vector<std::string> args = {setup.program, "--headless",
                                           "--script",    (run.dir / "script.txt").string(),
                                           "--userdir",   (run.dir / "user").string(),
                                           "--datadir",   setup.assets,
                                           "--overlay",   setup.overlay.string(),
                                           "--log",       (run.dir / "game.log").string()};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    // None of the starting game's open files (its record, its window's connection) go along.
    posix_spawn_file_actions_addclosefrom_np(&quiet, STDERR_FILENO + 1);
#endif
    pid_t pid = -1;
    if (posix_spawn(&pid, setup.program.c_str(), &quiet, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

}  // namespace

RunFolder::RunFolder(const fs::path& pack) {
    std::string pattern = (fs::temp_directory_path() / "pipplefox-check-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    std::error_code ec;
    fs::create_directories(overlay(), ec);
    fs::create_directory_symlink(pack, overlay() / "level", ec);
}

RunFolder::~RunFolder() {
    std::error_code ec;
    if (made()) fs::remove_all(path_, ec);
}

std::string botRunScript(const BotRunOrder& run) {
    return "clock " + runClock(run.seed) + "\nlevel " + std::to_string(run.level) +
           "\nautoplay 600" + (run.human ? " human" : "") + "\n";
}

BotWorkers::BotWorkers(WorkerSetup setup, std::vector<BotRunOrder> runs)
    : setup_(std::move(setup)), runs_(std::move(runs)), results_(runs_.size()) {
    setup_.jobs = std::max(1, setup_.jobs);
}

BotWorkers::~BotWorkers() {
    stop();
}

void BotWorkers::startMore(std::size_t most) {
    for (; most > 0 && running_.size() < static_cast<std::size_t>(setup_.jobs) &&
           next_ < runs_.size();
         --most) {
        const std::size_t run = next_++;
        const pid_t pid = spawnRun(setup_, runs_[run]);
        if (pid > 0) {
            running_.push_back({pid, run});
        } else {
            ++ended_;  // a run that cannot start leaves no log, and so no result
        }
    }
}

void BotWorkers::finish(std::size_t worker) {
    const std::size_t run = running_[worker].run;
    results_[run] = lastBotRun(readWhole(runs_[run].dir / "game.log"));
    // Read, its folder has served; gone now, the scratch folder has little left to remove.
    std::error_code ec;
    fs::remove_all(runs_[run].dir, ec);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(worker));
    ++ended_;
}

// Reaps every copy that has ended, without waiting for any.
void BotWorkers::sweep() {
    for (std::size_t i = 0; i < running_.size();) {
        int status = 0;
        const pid_t got = waitpid(running_[i].pid, &status, WNOHANG);
        // No child of ours any more (reaped elsewhere): it has ended all the same.
        if (got == running_[i].pid || (got < 0 && errno == ECHILD)) {
            finish(i);
        } else {
            ++i;
        }
    }
}

bool BotWorkers::poll() {
    sweep();
    startMore(1);
    return ended_ == runs_.size();
}

bool BotWorkers::waitForOne() {
    const std::size_t all = runs_.size();
    startMore(all);
    if (!running_.empty()) {
        int status = 0;
        const pid_t got = waitpid(-1, &status, 0);
        const auto worker = std::find_if(running_.begin(), running_.end(),
                                         [got](const Worker& w) { return w.pid == got; });
        if (worker != running_.end()) finish(static_cast<std::size_t>(worker - running_.begin()));
    }
    sweep();
    startMore(all);
    return ended_ == runs_.size();
}

void BotWorkers::stop() {
    for (const Worker& w : running_) kill(w.pid, SIGKILL);
    for (const Worker& w : running_) {
        int status = 0;
        waitpid(w.pid, &status, 0);
    }
    ended_ += running_.size();
    running_.clear();
    // Runs never started are given up too.
    ended_ += runs_.size() - next_;
    next_ = runs_.size();
}

}  // namespace shell
