// Level files: the property list "level/level_(N).plist" of level number N, read into rows of
// cell texts for the board.
#pragma once

#include <optional>
#include <string>

#include "engine/core/PlistValue.h"
#include "play/rules/LevelCells.h"
#include "play/rules/LevelProblems.h"

std::string levelFileName(int levelNumber);
// The same file's own name in its folder, "level_(N).plist", as a level pack holds it.
std::string levelFileLeafName(int levelNumber);

// Row i is the dictionary under "arry<i>" for i below the root's key count, its cells the
// values under "arr<j>" for j below the row's key count. A row key that is missing (or holds
// no dictionary) gives an empty row; a cell key that is missing gives "" (which reads 0).
LevelRows levelRowsFromPlist(const engine::PlistValue& root);

// findLevelProblems over the root's rows, after the problems of entries the reader never
// reads. Errors: a root key "arry..." other than "arry0".."arry<n-1>" for a root of n keys (a
// row skipped in the numbering leaves the last row unread), a row that is no dictionary, a row
// key "arr..." other than "arr0".."arr<m-1>", a cell that holds a dictionary or an array.
// Warnings: any other key, which the game ignores.
LevelProblems levelFileProblems(const engine::PlistValue& root, int levelNumber);

// None when the file is missing, is not a readable property list, its root is not a
// dictionary, or levelFileProblems finds an error; a log line names the file and each problem
// (warnings too, for a level that is played).
std::optional<LevelRows> readLevelFile(int levelNumber);
