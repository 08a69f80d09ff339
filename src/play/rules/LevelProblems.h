// What is wrong with a level as written, found over its rows: the errors for which the game
// refuses the level, and the warnings of a level it plays as written. The game when it reads a
// level, the level check and the level editor all ask here, so they say the same thing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "play/rules/LevelCells.h"

// One problem and where it is: "arry3.arr11" for a cell, "arry3" for a row, "" for the level
// as a whole (or "level_(4).plist" for a pack's missing level).
struct LevelProblem {
    std::string where;
    std::string what;
    // "arry3.arr11: unknown cell value 42 ..."; just `what` when there is no place.
    std::string text() const;
};

struct LevelProblems {
    std::vector<LevelProblem> errors;    // the level is refused
    std::vector<LevelProblem> warnings;  // the level plays as written
};

// The rows as the reader gives them (levelRowsFromPlist) of level number `levelNumber` (1 is the
// first), whose start decides how much of the board is in view.
//
// Errors: a cell value that is no kind (8..11, 42, -2: anything but -1, 0..7 and 12..20), a cell
// text that is not a whole number, more rows than the board holds, more cells in a row than it
// holds, no bubble at all.
// Warnings: a cell without a value (a missing key, or empty text), which reads 0 (yellow); a
// stone in the top row, where the game's own replacements never put one, since it never falls;
// bubbles that hang from nothing, which fall after the first shot; a board that starts mostly
// hidden under the top bar: more than half of its bubbles above firstRowInViewAtStart, and
// fewer of its rows in view than the two every one of the game's own levels shows.
LevelProblems findLevelProblems(const LevelRows& rows, int levelNumber);

// The gaps in a pack's level numbers (each 1 to the game's last, in any order, repeats
// allowed): "level 4 is missing" where levels 1, 2, 3, 5 are, one problem per gap, up to the
// highest number.
std::vector<LevelProblem> findMissingLevels(std::vector<int> levelNumbers);

// The first row of the board in view below the top bar when level `levelNumber` starts (the
// board at rest after it slides in): row r's centre is at or below the bar's lower edge.
int firstRowInViewAtStart(int levelNumber);

// The problems' texts joined by "; ", at most `shown` of them and then "(and N more)".
std::string joinProblems(const std::vector<LevelProblem>& problems, std::size_t shown);
