// Bot runs played by copies of this program, side by side: each run a headless game of its own
// (its own script, user folder and log) that plays one level with one seed, perfectly or like a
// person, and ends. Both --check-levels, which waits for them, and the level editor, which must
// keep drawing meanwhile and so only looks in once a frame, run them through this.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/LevelCheckReport.h"

namespace shell {

// One bot run: which level, which seed, which bot, and the folder it plays in.
struct BotRunOrder {
    int level = 0;
    int seed = 0;
    bool human = false;
    std::filesystem::path dir;
};

struct WorkerSetup {
    // This program, which plays each run.
    std::string program;
    // The game's data folder the copies read.
    std::string assets;
    // Laid over the data folder: its "level" is the pack's folder.
    std::filesystem::path overlay;
    // Games at once, at least one.
    int jobs = 1;
};

// A scratch folder for the runs, removed with all in it when it goes. Its overlay holds "level",
// a link to the pack's folder, so the copies read the pack's files as the game's own levels.
class RunFolder {
  public:
    explicit RunFolder(const std::filesystem::path& pack);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // False when no scratch folder could be made.
    bool made() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path overlay() const { return path_ / "overlay"; }

  private:
    std::filesystem::path path_;
};

// The driver script of a run. The game seeds its generator from the clock, so every seed deals
// other bubbles.
std::string botRunScript(const BotRunOrder& run);

class BotWorkers {
  public:
    BotWorkers(WorkerSetup setup, std::vector<BotRunOrder> runs);
    // Stops the copies still running.
    ~BotWorkers();
    BotWorkers(const BotWorkers&) = delete;
    BotWorkers& operator=(const BotWorkers&) = delete;

    // Takes in the runs that have ended and starts one more, up to `jobs` at once; never waits.
    // Starting a copy costs a few milliseconds on a busy machine (the call returns once the
    // copy has loaded the program), so one polled once a frame starts one a frame.
    // True once every run has ended.
    bool poll();
    // Starts copies up to `jobs`, waits until one ends and takes in every run ended. It waits
    // for any child of this process, so it is for a process whose only children are these runs
    // (--check-levels). True once every run has ended.
    bool waitForOne();
    // Kills the copies still running and reaps them; the runs not yet ended stay without result.
    void stop();

    std::size_t size() const { return runs_.size(); }
    std::size_t ended() const { return ended_; }
    const BotRunOrder& order(std::size_t i) const { return runs_[i]; }
    // The run's end read from its log once it ended; none when the game never got to play.
    const std::optional<BotRun>& result(std::size_t i) const { return results_[i]; }

  private:
    struct Worker {
        pid_t pid = -1;
        std::size_t run = 0;
    };
    void startMore(std::size_t most);
    void finish(std::size_t worker);
    void sweep();

    WorkerSetup setup_;
    std::vector<BotRunOrder> runs_;
    std::vector<std::optional<BotRun>> results_;
    std::vector<Worker> running_;
    std::size_t next_ = 0;
    std::size_t ended_ = 0;
};

}  // namespace shell
