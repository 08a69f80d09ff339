// The editor's check of one level: the pack read, the runs the figures still lack handed to the
// workers, the summary once they have all ended.
#include "shell/EditorLevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/FileUtils.h"
#include "shell/LevelCheck.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same file under another number plays otherwise (the number picks the level's rules).
std::string figuresKey(const fs::path& pack, const LevelFigures& level) {
    return std::to_string(level.level) + "\n" + fileBytes(pack / level.file);
}

editor::LevelCheckSummary notChecked(std::string problem) {
    editor::LevelCheckSummary s;
    s.problem = std::move(problem);
    return s;
}

constexpr std::size_t kSides = kNeighbours;

}  // namespace

Neighbourhood neighbourhoodOf(std::vector<LevelFigures> pack, int level,
                              const ContentProblem& contentProblem) {
    // A level the bot can be sent to: named as one, within the game's levels, and readable.
    const auto playable = [&contentProblem](LevelFigures& l) {
        if (l.level > 0 && l.problem.empty()) l.problem = contentProblem(l);
        return l.level > 0 && l.problem.empty();
    };
    const auto found = std::find_if(pack.begin(), pack.end(),
                                    [level](const LevelFigures& l) { return l.level == level; });
    if (found == pack.end()) return {};
    if (!playable(*found)) return {{*found}, std::nullopt};
    std::vector<LevelFigures> before, after;
    for (auto it = std::make_reverse_iterator(found); it != pack.rend() && before.size() < kSides;
         ++it) {
        if (playable(*it)) before.insert(before.begin(), *it);
    }
    for (auto it = std::next(found); it != pack.end() && after.size() < kSides; ++it) {
        if (playable(*it)) after.push_back(*it);
    }
    Neighbourhood n;
    n.levels = std::move(before);
    n.at = n.levels.size();
    n.levels.push_back(*found);
    n.levels.insert(n.levels.end(), after.begin(), after.end());
    return n;
}

// The range is Wilson's: at 16 runs the plain normal range shrinks to nothing at 0 or 16 wins
// and runs past 0 or 100 % near them, and the exact (Clopper-Pearson) range is wider than it
// needs to be; Wilson's stays within 0 to 100 %, is never empty and covers close to 95 % of
// the time at this many runs.
editor::LevelCheckSummary summarizeCheck(std::vector<LevelFigures> levels, std::size_t at) {
    markWarnings(levels);
    const LevelFigures& l = levels[at];
    editor::LevelCheckSummary s;
    s.problem = l.problem;
    if (!s.problem.empty()) return s;
    s.runs = static_cast<int>(l.human.size());
    s.humanWins = wins(l.human);
    const RateRange range = winRange(s.humanWins, s.runs);
    s.winRateLow = range.low;
    s.winRateHigh = range.high;
    s.medianShots = static_cast<int>(std::lround(medianShots(l.human)));
    s.perfectWins = wins(l.perfect);
    s.verdict = l.warning;
    return s;
}

// One check under way: its pack's figures, the runs they lack, and which figures each run is for.
struct EditorLevelCheck::Check {
    fs::path pack;
    Neighbourhood levels;
    RunFolder folder;
    std::vector<std::size_t> figuresOf;  // by run
    // By figures: the level's key as the check began, and whether it is played in this check.
    std::vector<std::string> keys;
    std::vector<bool> ran;
    std::unique_ptr<BotWorkers> workers;

    explicit Check(fs::path packFolder) : pack(std::move(packFolder)), folder(pack) {}
};

EditorLevelCheck::EditorLevelCheck(WorkerSetup setup) : setup_(std::move(setup)) {}

EditorLevelCheck::~EditorLevelCheck() {
    cancel();
}

// The runs the figures lack; the figures already known are filled in.
std::vector<BotRunOrder> EditorLevelCheck::plan(Check& check) const {
    std::vector<BotRunOrder> runs;
    for (std::size_t i = 0; i < check.levels.levels.size(); ++i) {
        LevelFigures& l = check.levels.levels[i];
        const std::size_t wanted = i == *check.levels.at ? kEditorCheckRuns : kNeighbourCheckRuns;
        check.keys.push_back(figuresKey(check.pack, l));
        const auto known = known_.find(check.keys.back());
        const bool enough = known != known_.end() && known->second.human.size() >= wanted;
        check.ran.push_back(!enough);
        if (enough) {
            l.perfect = known->second.perfect;
            l.human = known->second.human;
            continue;
        }
        for (int seed = 0; seed < static_cast<int>(wanted); ++seed) {
            for (bool human : {false, true}) {
                const std::string name =
                    std::to_string(l.level) + "-" + std::to_string(seed) + (human ? "h" : "p");
                check.figuresOf.push_back(i);
                runs.push_back({l.level, seed, human, check.folder.path() / name});
            }
        }
    }
    return runs;
}

void EditorLevelCheck::start(const std::string& folder, int level) {
    cancel();
    std::error_code ec;
    const fs::path pack = fs::absolute(folder, ec);
    if (!fs::is_directory(pack, ec)) {
        ready_ = notChecked(folder + " is not a folder");
        return;
    }
    Neighbourhood levels = neighbourhoodOf(
        readLevelFolder(pack.string(), LevelFileReading::NameOnly), level,
        [&pack](const LevelFigures& l) { return levelFileProblem((pack / l.file).string()); });
    if (!levels.at) {
        ready_ = notChecked(levels.levels.empty()
                                ? "the pack has no level_(" + std::to_string(level) + ").plist"
                                : levels.levels.front().problem);
        return;
    }
    auto check = std::make_unique<Check>(pack);
    if (!check->folder.made()) {
        ready_ = notChecked("no scratch folder to run the games in");
        return;
    }
    check->levels = std::move(levels);
    std::vector<BotRunOrder> runs = plan(*check);
    WorkerSetup setup = setup_;
    setup.overlay = check->folder.overlay();
    check->workers = std::make_unique<BotWorkers>(setup, std::move(runs));
    check_ = std::move(check);
}

void EditorLevelCheck::finish() {
    Check& check = *check_;
    for (std::size_t r = 0; r < check.workers->size(); ++r) {
        LevelFigures& l = check.levels.levels[check.figuresOf[r]];
        const std::optional<BotRun>& result = check.workers->result(r);
        if (!result) {
            l.problem = "the game could not play it";
            continue;
        }
        (check.workers->order(r).human ? l.human : l.perfect).push_back(*result);
    }
    for (std::size_t i = 0; i < check.levels.levels.size(); ++i) {
        const LevelFigures& l = check.levels.levels[i];
        // A file saved again while its games ran may have been played in both forms: its
        // figures are kept for neither.
        if (check.ran[i] && l.problem.empty() && figuresKey(check.pack, l) == check.keys[i])
            known_[check.keys[i]] = l;
    }
    ready_ = summarizeCheck(std::move(check.levels.levels), *check.levels.at);
    check_.reset();
}

std::optional<editor::LevelCheckSummary> EditorLevelCheck::poll() {
    if (check_ && check_->workers->poll()) finish();
    std::optional<editor::LevelCheckSummary> out = std::move(ready_);
    ready_.reset();
    return out;
}

double EditorLevelCheck::progress() const {
    if (!check_ || check_->workers->size() == 0) return 0;
    return static_cast<double>(check_->workers->ended()) /
           static_cast<double>(check_->workers->size());
}

bool EditorLevelCheck::running() const {
    return check_ != nullptr;
}

void EditorLevelCheck::cancel() {
    // The workers are stopped and reaped before their scratch folder goes.
    check_.reset();
    ready_.reset();
}

std::shared_ptr<editor::LevelChecker> thisProgramsLevelCheck() {
    WorkerSetup setup;
    setup.program = fs::read_symlink("/proc/self/exe").string();
    setup.assets = engine::FileUtils::instance().getAssetRoot();
    setup.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    return std::make_shared<EditorLevelCheck>(setup);
}

}  // namespace shell
