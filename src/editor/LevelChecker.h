// The level editor's check of one level: the human-like and the perfect bot play it several
// times in copies of the game running beside the editor, which keeps drawing and taking input
// meanwhile. The editor declares what it needs here; the top of the game provides it
// (ui::services()), and the editor plays on without a check where none was provided.
#pragma once

#include <optional>
#include <string>

namespace editor {

struct LevelCheckSummary {
    int runs = 0;            // runs of each bot
    int humanWins = 0;       // of `runs`, won by the human-like bot
    double winRateLow = 0;   // the human-like bot's win rate, a 95 % range: low end (0..1)
    double winRateHigh = 0;  // and high end
    int medianShots = 0;     // of the human-like bot's runs
    int perfectWins = 0;     // of `runs`, won by the perfect bot; 0 marks the level unwinnable
    std::string verdict;     // against its neighbours in the pack ("" when nothing to say)
    std::string problem;     // why the level could not be checked ("" when it was)
};

class LevelChecker {
  public:
    virtual ~LevelChecker() = default;
    // Starts checking level `level` of the pack folder `folder`, as saved there; a check still
    // running is dropped first.
    virtual void start(const std::string& folder, int level) = 0;
    // Called once a frame; never waits. The summary once the check has ended, then nothing
    // until the next start.
    virtual std::optional<LevelCheckSummary> poll() = 0;
    // How much of the running check is done, 0 to 1; 0 when none runs.
    virtual double progress() const = 0;
    virtual bool running() const = 0;
    // Drops the running check (its copies of the game are stopped).
    virtual void cancel() = 0;
};

}  // namespace editor
