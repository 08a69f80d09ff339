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
    // Runs per level for each of the two bots, each from its own clock and so its own seed.
    int attempts = 4;
    // The game's data folder the copies read (the pack's levels are laid over it).
    std::string assets;
    // This program, which plays each run.
    std::string program;
};

// pack.ini's [pack] name and author ("?" where missing), or why the file cannot be read.
struct PackInfo {
    std::string name = "?";
    std::string author = "?";
    std::string error;
};
PackInfo readPackInfo(const std::string& folder);

// A level file's name in a pack: the game's own, "level_(N).plist"; N, or 0 for any other name.
int packLevelNumber(const std::string& fileName);
// Why a level file cannot be played ("not a readable property list", ...), or "" when it can.
std::string levelFileProblem(const std::string& path);

// Every .plist file of the folder, by level number, with its problem if any; files not named
// as a level last, each with its problem.
std::vector<LevelFigures> readLevelFolder(const std::string& folder);

// Prints to stdout; 0 when every level is well formed and won, 1 otherwise (also for a folder
// that cannot be read or holds no level file, after one line saying so).
int checkLevels(const LevelCheckOptions& options);

}  // namespace shell
