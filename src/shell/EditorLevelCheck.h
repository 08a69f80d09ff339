// The level editor's check of one level, as --check-levels checks it: the human-like and the
// perfect bot play it 16 times each in copies of this program, which the editor only looks in on
// once a frame, so it keeps drawing and taking keys meanwhile.
//
// Its verdict against its neighbours needs their figures too. The figures of every level checked
// in this session are kept, keyed by the level's number and its file's bytes (the same file
// played under the same number with the same seeds plays the same games), and a neighbour not
// yet known is played 4 times by each bot, as often as --check-levels plays it by default. So
// the first check of a pack also plays up to six neighbours, and after an edit only the edited
// level is played again.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelChecker.h"
#include "shell/BotWorkers.h"
#include "shell/LevelCheckReport.h"

namespace shell {

// Runs of each bot on the level checked, and on a neighbour not yet known.
inline constexpr std::size_t kEditorCheckRuns = 16;
inline constexpr std::size_t kNeighbourCheckRuns = 4;

// What decides a level's verdict: it and up to kNeighbours levels of the pack on each side that
// can be played, in order, and the level's place among them. No place when the pack has no
// such level, or it cannot be played (it is then the one level given back, with its problem).
struct Neighbourhood {
    std::vector<LevelFigures> levels;
    std::optional<std::size_t> at;
};
// Why a level's file cannot be played for what it holds; "" when it can.
using ContentProblem = std::function<std::string(const LevelFigures&)>;
// `pack` is the folder read by name only; the contents of the levels looked at are checked as
// they are come to, so a check of one level reads a few files and not the whole pack.
Neighbourhood neighbourhoodOf(std::vector<LevelFigures> pack, int level,
                              const ContentProblem& contentProblem);

// The summary of levels[at] after the runs: its figures, and its warning among the others (the
// rule of --check-levels' report) as the verdict.
editor::LevelCheckSummary summarizeCheck(std::vector<LevelFigures> levels, std::size_t at);

class EditorLevelCheck : public editor::LevelChecker {
  public:
    // `setup.overlay` is not used: each check lays its own pack over the data folder.
    explicit EditorLevelCheck(WorkerSetup setup);
    ~EditorLevelCheck() override;

    void start(const std::string& folder, int level) override;
    std::optional<editor::LevelCheckSummary> poll() override;
    double progress() const override;
    bool running() const override;
    void cancel() override;

  private:
    struct Check;
    std::vector<BotRunOrder> plan(Check& check) const;
    void finish();

    WorkerSetup setup_;
    std::unique_ptr<Check> check_;
    std::optional<editor::LevelCheckSummary> ready_;
    // Figures of the levels checked in this session, by number and file bytes.
    std::map<std::string, LevelFigures> known_;
};

// The check for this program, its copies reading the game's data folder; one worker per core
// but one, which the editor keeps.
std::shared_ptr<editor::LevelChecker> thisProgramsLevelCheck();

}  // namespace shell
