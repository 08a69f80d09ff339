// Level files: the property list "level/level_(N).plist" of level number N, read into rows of
// cell texts for the board.
#pragma once

#include <optional>
#include <string>

#include "engine/core/PlistValue.h"
#include "play/rules/LevelCells.h"

std::string levelFileName(int levelNumber);
// The same file's own name in its folder, "level_(N).plist", as a level pack holds it.
std::string levelFileLeafName(int levelNumber);

// Row i is the dictionary under "arry<i>" for i below the root's key count, its cells the
// values under "arr<j>" for j below the row's key count. A row key that is missing (or holds
// no dictionary) gives an empty row; a cell key that is missing gives "" (which reads 0).
LevelRows levelRowsFromPlist(const engine::PlistValue& root);

// None, after a log line naming the file, when the file is missing, is not a readable property
// list, its root is not a dictionary, or it places no bubble on the board.
std::optional<LevelRows> readLevelFile(int levelNumber);
