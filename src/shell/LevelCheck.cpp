// The level check: the pack's files read and checked, the bot runs spread over processes, and
// the report.
#include "shell/LevelCheck.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/core/Plist.h"
#include "play/rules/LevelFile.h"
#include "record/RecordKeys.h"
#include "shell/LevelCheckReport.h"
#include "shell/PackInfo.h"

extern char** environ;

namespace shell {
namespace {

namespace fs = std::filesystem;

// One bot run: which level, which seed, which bot, and its folder.
struct Run {
    std::size_t level = 0;  // index into the figures
    int number = 0;
    int seed = 0;
    bool human = false;
    fs::path dir;
};

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game seeds its generator from the clock, so every seed deals other bubbles.
std::string scriptFor(const Run& run) {
    return "clock " + runClock(run.seed) + "\nlevel " + std::to_string(run.number) +
           "\nautoplay 600" + (run.human ? " human" : "") + "\n";
}

pid_t start(const LevelCheckOptions& options, const Run& run, const fs::path& overlay) {
    fs::create_directories(run.dir);
    std::ofstream(run.dir / "script.txt") << scriptFor(run);
    const std::vector<std::string> args = {options.program, "--headless",
                                           "--script",      (run.dir / "script.txt").string(),
                                           "--userdir",     (run.dir / "user").string(),
                                           "--datadir",     options.assets,
                                           "--overlay",     overlay.string(),
                                           "--log",         (run.dir / "game.log").string()};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, options.program.c_str(), &quiet, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&quiet);
    return pid;
}

// Every run, at most `jobs` at a time; a run that cannot start simply leaves no log.
void runAll(const LevelCheckOptions& options, const std::vector<Run>& runs, int jobs,
            const fs::path& overlay) {
    std::size_t next = 0;
    int running = 0;
    while (next < runs.size() || running > 0) {
        while (running < jobs && next < runs.size()) {
            running += start(options, runs[next++], overlay) > 0;
        }
        if (running == 0) continue;
        int status = 0;
        if (wait(&status) > 0) --running;
    }
}

}  // namespace

namespace {

// A pack holds at most the game's levels and a few files beside them; a folder of thousands is
// no pack, and reading on would only make the check run for hours.
constexpr std::size_t kMaxFolderEntries = 1000;

// Why the entry cannot be a level file, checked without following it into trouble: a link that
// loops or leads nowhere, a device, a pipe or a folder under a level's name.
std::string entryProblem(const fs::directory_entry& entry) {
    std::error_code ec;
    const fs::file_status status = fs::status(entry.path(), ec);
    if (status.type() == fs::file_type::not_found) return "a link to nothing";
    if (ec) return "cannot be read (" + ec.message() + ")";
    if (status.type() != fs::file_type::regular)
        return "not a plain file (a device, a pipe or a folder)";
    return {};
}

LevelFigures readEntry(const fs::directory_entry& entry) {
    LevelFigures l;
    l.file = entry.path().filename().string();
    l.level = packLevelNumber(l.file);
    if (l.level == 0) {
        l.problem = "not named level_(N).plist";
    } else if (l.level > record::kLevelCount) {
        l.problem = "the game has only " + std::to_string(record::kLevelCount) + " levels";
    } else if (std::string problem = entryProblem(entry); !problem.empty()) {
        l.problem = problem;
    } else {
        LevelFileCheck file = checkLevelFile(entry.path().string(), l.level);
        l.problem = std::move(file.problem);
        l.fileWarnings = std::move(file.warnings);
    }
    return l;
}

}  // namespace

std::vector<LevelFigures> readLevelFolder(const std::string& folderPath) {
    std::map<int, LevelFigures> byNumber;
    std::vector<LevelFigures> misnamed;
    const auto folderProblem = [&](std::string file, std::string problem) {
        LevelFigures l;
        l.file = std::move(file);
        l.problem = std::move(problem);
        misnamed.push_back(std::move(l));
    };
    std::error_code ec;
    // The folder comes from a player: every call here reports instead of throwing.
    fs::directory_iterator entries(folderPath, ec);
    std::size_t seen = 0;
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        if (++seen > kMaxFolderEntries) {
            folderProblem("(the rest)", "the folder holds more than " +
                                            std::to_string(kMaxFolderEntries) +
                                            " files; the rest were not read");
            break;
        }
        if (entries->path().extension() != ".plist") continue;
        LevelFigures l = readEntry(*entries);
        if (l.level == 0 || l.level > record::kLevelCount)
            misnamed.push_back(l);
        else
            byNumber[l.level] = l;
    }
    if (ec) folderProblem("(the folder)", "cannot be read (" + ec.message() + ")");
    std::vector<LevelFigures> out;
    for (auto& [number, l] : byNumber) out.push_back(l);
    out.insert(out.end(), misnamed.begin(), misnamed.end());
    return out;
}

namespace {

std::string packLine(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder / "pack.ini", ec)))
        return "levels in " + folder.string() + " (no pack.ini)";
    const PackInfo info = readPackInfo(folder.string());
    if (!info.error.empty()) return "pack.ini is broken (" + info.error + ")";
    return "pack \"" + info.name + "\" by " + info.author;
}

fs::path makeWorkFolder() {
    std::string pattern = (fs::temp_directory_path() / "pipplefox-check-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

std::string runClock(int seed) {
    // 2024-05-01 09:00:00 UTC; the game reads the clock's fields, never its zone.
    constexpr std::time_t kFirst = 1714554000;
    const std::time_t at = kFirst + std::time_t(seed) * 60;
    std::tm fields{};
    gmtime_r(&at, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

int packLevelNumber(const std::string& fileName) {
    static const std::regex name(R"(level_\(([1-9][0-9]{0,5})\)\.plist)");
    std::smatch m;
    return std::regex_match(fileName, m, name) ? std::stoi(m[1]) : 0;
}

LevelFileCheck checkLevelFile(const std::string& path, int levelNumber) {
    // A file of a thousand bad cells says enough in its first few.
    constexpr std::size_t kErrorsShown = 3;
    std::string why;
    const std::optional<engine::PlistValue> root = engine::readPlistFile(path, {}, &why);
    if (!root) return {"not a readable property list (" + why + ")", {}};
    if (!root->isDict()) return {"its root is not a dictionary", {}};
    const LevelProblems problems = levelFileProblems(*root, levelNumber);
    LevelFileCheck check{joinProblems(problems.errors, kErrorsShown), {}};
    for (const LevelProblem& p : problems.warnings) check.warnings.push_back(p.text());
    return check;
}

std::vector<std::string> missingPackLevels(const std::vector<LevelFigures>& levels) {
    std::vector<int> numbers;
    for (const LevelFigures& l : levels) {
        if (l.level > 0 && l.level <= record::kLevelCount) numbers.push_back(l.level);
    }
    std::vector<std::string> out;
    for (const LevelProblem& p : findMissingLevels(numbers)) out.push_back(p.text());
    return out;
}

int checkLevels(const LevelCheckOptions& options) {
    const auto began = std::chrono::steady_clock::now();
    std::error_code ec;
    const fs::path folder = fs::absolute(options.folder, ec);
    if (!fs::is_directory(folder, ec)) {
        std::printf("check-levels: %s is not a folder\n", options.folder.c_str());
        return 1;
    }
    std::vector<LevelFigures> levels = readLevelFolder(folder.string());
    std::printf("check-levels: %s\n", packLine(folder).c_str());
    if (levels.empty()) {
        std::printf("check-levels: no level file (level_(N).plist) in %s\n", folder.c_str());
        return 1;
    }
    const fs::path work = makeWorkFolder();
    if (work.empty()) {
        std::printf("check-levels: no scratch folder to run the games in\n");
        return 1;
    }
    // The copies read the pack's files as the game's own level folder.
    fs::create_directories(work / "overlay");
    fs::create_directory_symlink(folder, work / "overlay" / "level", ec);

    std::vector<Run> runs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].problem.empty()) continue;
        for (int attempt = 0; attempt < options.attempts; ++attempt) {
            const int seed = options.seedOffset + attempt;
            for (bool human : {false, true}) {
                const std::string name = std::to_string(levels[i].level) + "-" +
                                         std::to_string(seed) + (human ? "h" : "p");
                runs.push_back({i, levels[i].level, seed, human, work / name});
            }
        }
    }
    const int jobs =
        options.jobs > 0 ? options.jobs : std::max(1, int(std::thread::hardware_concurrency()));
    runAll(options, runs, jobs, work / "overlay");

    for (const Run& run : runs) {
        LevelFigures& l = levels[run.level];
        const std::optional<BotRun> result = lastBotRun(readWhole(run.dir / "game.log"));
        if (!result) {
            l.problem = "the game could not play it (see a run's log)";
            continue;
        }
        (run.human ? l.human : l.perfect).push_back(*result);
    }
    fs::remove_all(work, ec);
    markWarnings(levels);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fputs(levelTable(levels).c_str(), stdout);
    std::fputs(levelSummary(levels).c_str(), stdout);
    std::fputs(fileWarnings(levels, missingPackLevels(levels)).c_str(), stdout);
    std::fputs(reportGuide().c_str(), stdout);
    std::printf("check-levels: %zu games in %.1f s of wall time, %d at once\n", runs.size(), wall,
                jobs);
    return checkFailed(levels) ? 1 : 0;
}

}  // namespace shell
