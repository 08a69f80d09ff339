// Level files written by the tests (any rows of cells, and a board no bot can win), and
// --check-levels run on them by the real binary.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace e2e {

// A level file of these rows, row 0 first, each a list of cell values.
std::string levelFile(const std::vector<std::vector<int>>& rows);

// What no bot can win is a board of all 100 rows, its lowest row past the danger line from the
// start: colours (c + 3r) mod 7, no two neighbours alike.
std::string boardPastTheLine();

struct Check {
    int exitCode = -1;
    std::string out;
};
// --check-levels on the pack with more options, its output kept in `dir`.
Check checkLevels(const testsupport::TempDir& dir, const std::filesystem::path& pack,
                  const std::string& more = "--jobs 4");
// The check's table line for a level.
std::string lineOf(const std::string& out, int level);

}  // namespace e2e
