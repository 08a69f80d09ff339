// --check-levels DIR: the bot plays every level file of a folder (a level pack, or the game's
// own level folder) headless, several times each with different seeds, perfectly and like a
// person, in copies of this very program running side by side, and prints a table of how each
// level went, warnings and a summary.
#pragma once

#include <string>
#include <vector>

#include "shell/LevelCheckReport.h"

namespace shell {

struct LevelCheckOptions {
    std::string folder;
    // Games run at once (--jobs N); 0: one per core.
    int jobs = 0;
    // Runs per level for each of the two bots (--runs N), each from its own clock and so its
    // own seed.
    int attempts = 4;
    // The first seed (--seed-offset K): run i of every level plays seed K + i, whichever worker
    // runs it, so the table is the same for any number of jobs, and another K is a fresh set of
    // boards to check a tuning against.
    int seedOffset = 0;
    // The game's data folder the copies read (the pack's levels are laid over it).
    std::string assets;
    // This program, which plays each run.
    std::string program;
};

// A level file's name in a pack: the game's own, "level_(N).plist"; N, or 0 for any other name.
int packLevelNumber(const std::string& fileName);
// What is wrong with level `levelNumber`'s file: why it cannot be played ("not a readable
// property list", its errors joined, ...), or "" when it can; and the warnings of a level
// played as written.
struct LevelFileCheck {
    std::string problem;
    std::vector<std::string> warnings;
};
LevelFileCheck checkLevelFile(const std::string& path, int levelNumber);
// checkLevelFile's problem alone, which no level number changes.
std::string levelFileProblem(const std::string& path);

// The clock a run starts from, which seeds its game: seed 0 is 2024-05-01 09:00:00 and each
// seed one minute later ("2024-05-01 10:00:00" for seed 60).
std::string runClock(int seed);

// How far readLevelFolder reads each file: through its contents, or only as far as its name and
// what the folder says of it, leaving levelFileProblem to the caller for the few files it needs
// (the editor checks one level of a pack of up to 110).
enum class LevelFileReading { Contents, NameOnly };

// Every .plist file of the folder, by level number, with its problem if any (a level past the
// game's last, a link that loops or leads nowhere, a device or pipe under a level's name, an
// error of its file) and its file's warnings; files not named as a level last, each with its
// problem, and a last entry when the folder cannot be read to its end or holds more files than
// any pack. Never throws.
std::vector<LevelFigures> readLevelFolder(const std::string& folder,
                                          LevelFileReading reading = LevelFileReading::Contents);
// The gaps in the numbers of readLevelFolder's levels ("level 4 is missing"): a pack played
// with --levels ends before its first gap.
std::vector<std::string> missingPackLevels(const std::vector<LevelFigures>& levels);

// Prints to stdout; 0 when every level is well formed and won, 1 otherwise (also for a folder
// that cannot be read or holds no level file, after one line saying so).
int checkLevels(const LevelCheckOptions& options);

}  // namespace shell
