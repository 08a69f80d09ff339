// The level check: the pack's files read and checked, the bot runs spread over processes, and
// the report.
#include "shell/LevelCheck.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <regex>
#include <thread>

#include "engine/core/Plist.h"
#include "play/rules/LevelFile.h"
#include "record/RecordKeys.h"
#include "shell/BotWorkers.h"
#include "shell/LevelCheckReport.h"
#include "shell/PackInfo.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

// A pack holds at most the game's levels and a few files beside them; a folder of thousands is
// no pack, and reading on would only make the check run for hours.
constexpr std::size_t kMaxFolderEntries = 1000;

// Why the entry cannot be a level file, checked without following it into trouble: a link that
// loops or leads nowhere, a device, a pipe or a folder under a level's name.
std::string entryProblem(const fs::directory_entry& entry) {
    std::error_code ec;
    const fs::file_status status = fs::status(entry.path(), ec);
    // Tested before ec, because status can set ec for a missing target too, and a dangling link
    // would then be reported as unreadable.
    if (status.type() == fs::file_type::not_found) return "a link to nothing";
    if (ec) return "cannot be read (" + ec.message() + ")";
    // status follows links, so a link to a plain file passes.
    if (status.type() != fs::file_type::regular)
        return "not a plain file (a device, a pipe or a folder)";
    return {};
}

// The first problem found is the one kept, and the cheap tests come first. The file is opened only
// after entryProblem has found it to be a plain one, since opening a pipe could block the check.
LevelFigures readEntry(const fs::directory_entry& entry, LevelFileReading reading) {
    LevelFigures l;
    l.file = entry.path().filename().string();
    l.level = packLevelNumber(l.file);
    if (l.level == 0) {
        l.problem = "not named level_(N).plist";
    } else if (l.level > record::kLevelCount) {
        l.problem = "the game has only " + std::to_string(record::kLevelCount) + " levels";
    } else if (std::string problem = entryProblem(entry); !problem.empty()) {
        l.problem = problem;
    } else if (reading == LevelFileReading::Contents) {
        // With NameOnly an empty problem means only that the name and the kind of file are right;
        // the contents were not looked at.
        LevelFileCheck file = checkLevelFile(entry.path().string(), l.level);
        l.problem = std::move(file.problem);
        l.fileWarnings = std::move(file.warnings);
    }
    return l;
}

}  // namespace

std::vector<LevelFigures> readLevelFolder(const std::string& folderPath, LevelFileReading reading) {
    // The map puts level 10 after level 9 whatever order the folder lists them in. No entry
    // overwrites another, because packLevelNumber accepts just one spelling of each number.
    std::map<int, LevelFigures> byNumber;
    std::vector<LevelFigures> misnamed;
    // Trouble with the folder itself travels as an entry with a bracketed name in place of a
    // file's, so callers find it in the same list as the files' problems.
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
    // A failed open or a failed step sets ec and ends the loop; what was read until then is kept,
    // and the failure is added after the loop.
    for (; !ec && entries != fs::directory_iterator(); entries.increment(ec)) {
        // Counts every entry, not just the .plist files: the 1001st stops the reading, whatever it
        // is.
        if (++seen > kMaxFolderEntries) {
            folderProblem("(the rest)", "the folder holds more than " +
                                            std::to_string(kMaxFolderEntries) +
                                            " files; the rest were not read");
            break;
        }
        if (entries->path().extension() != ".plist") continue;
        LevelFigures l = readEntry(*entries, reading);
        // A number past the last level is well formed but still goes with the misnamed files,
        // behind the playable ones.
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
    // symlink_status looks at the link itself, so a pack.ini that is a dangling link goes on to
    // readPackInfo instead of being reported as absent.
    if (!fs::exists(fs::symlink_status(folder / "pack.ini", ec)))
        return "levels in " + folder.string() + " (no pack.ini)";
    const PackInfo info = readPackInfo(folder.string());
    if (!info.error.empty()) return "pack.ini is broken (" + info.error + ")";
    return "pack \"" + info.name + "\" by " + info.author;
}

}  // namespace

std::string runClock(int seed) {
    // 2024-05-01 09:00:00 UTC; the game reads the clock's fields, never its zone.
    constexpr std::time_t kFirst = 1714554000;
    // The seed is widened before the multiplication, since an int would overflow from about 35.8
    // million minutes on. Seed 1440 is one day later: 2024-05-02 09:00:00.
    const std::time_t at = kFirst + std::time_t(seed) * 60;
    std::tm fields{};
    // UTC keeps the text the same on every machine, whatever its time zone.
    gmtime_r(&at, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

int packLevelNumber(const std::string& fileName) {
    // At most six digits, so stoi cannot overflow, and no leading zero: "level_(7).plist" gives 7,
    // while "level_(07).plist" and "level_(0).plist" give 0. The pattern is static because
    // building a regex for each file is slow.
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
    // Only the errors are cut to the first few; the warnings below are all passed on.
    LevelFileCheck check{joinProblems(problems.errors, kErrorsShown), {}};
    for (const LevelProblem& p : problems.warnings) check.warnings.push_back(p.text());
    return check;
}

std::string levelFileProblem(const std::string& path) {
    return checkLevelFile(path, 1).problem;
}

std::vector<std::string> missingPackLevels(const std::vector<LevelFigures>& levels) {
    std::vector<int> numbers;
    for (const LevelFigures& l : levels) {
        // A level whose file has a problem still counts as present: it is broken, not missing.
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
    // Also catches a failure of absolute, which then returns an empty path. The message shows the
    // folder as it was typed.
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
    // Declared before the workers, so it is destroyed after them; the paths of the runs and the
    // overlay they read come from it.
    const RunFolder work(folder);
    if (!work.made()) {
        std::printf("check-levels: no scratch folder to run the games in\n");
        return 1;
    }

    // Which level each run plays, by its place among the figures.
    std::vector<std::size_t> levelOf;
    std::vector<BotRunOrder> runs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level with a problem is not played but stays among the figures, so the report still
        // shows it.
        if (!levels[i].problem.empty()) continue;
        for (int attempt = 0; attempt < options.attempts; ++attempt) {
            // Both bots play the same seeds. Four attempts make eight runs a level, so ten good
            // levels make 80 games.
            const int seed = options.seedOffset + attempt;
            for (bool human : {false, true}) {
                // Level, seed and bot together make the name unique, "7-3h" for level 7, seed 3,
                // the human-like bot, so runs going on side by side do not share a path.
                const std::string name = std::to_string(levels[i].level) + "-" +
                                         std::to_string(seed) + (human ? "h" : "p");
                levelOf.push_back(i);
                runs.push_back({levels[i].level, seed, human, work.path() / name});
            }
        }
    }
    // hardware_concurrency may return 0 when the number of cores is unknown; at least one job must
    // remain.
    const int jobs =
        options.jobs > 0 ? options.jobs : std::max(1, int(std::thread::hardware_concurrency()));
    BotWorkers workers({options.program, options.assets, work.overlay(), jobs}, runs);
    // The waiting is all in the call; the results are read only once it returns true.
    while (!workers.waitForOne()) {
    }

    for (std::size_t r = 0; r < runs.size(); ++r) {
        LevelFigures& l = levels[levelOf[r]];
        const std::optional<BotRun>& result = workers.result(r);
        // One run without a result gives the whole level a problem, while its other runs are still
        // collected.
        if (!result) {
            l.problem = "the game could not play it (see a run's log)";
            continue;
        }
        (runs[r].human ? l.human : l.perfect).push_back(*result);
    }
    markWarnings(levels);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::fputs(levelTable(levels).c_str(), stdout);
    std::fputs(levelSummary(levels).c_str(), stdout);
    std::fputs(fileWarnings(levels, missingPackLevels(levels)).c_str(), stdout);
    std::fputs(reportGuide().c_str(), stdout);
    // Counts the runs ordered, including those that gave no result. The time covers reading the
    // folder as well as the games.
    std::printf("check-levels: %zu games in %.1f s of wall time, %d at once\n", runs.size(), wall,
                jobs);
    // Gaps in the numbering are printed above but not passed to checkFailed, so they alone do not
    // change the exit code.
    return checkFailed(levels) ? 1 : 0;
}

}  // namespace shell
