// Writing a level file: the property list the game's level reader (play/rules/LevelFile.h)
// reads back into the same cells, laid out as the game's own level files are, so a level saved
// unchanged is the same file byte for byte.
#pragma once

#include <string>
#include <vector>

// A level's cells as the level file holds them, row 0 (the top) first; every row has its
// cells from column 0 on. -1 is an empty cell, 0..6 the colours, 7 gold, 12..18 liquid of
// colour 0..6, 19 crystal, 20 stone.
using LevelGrid = std::vector<std::vector<int>>;

// The whole file: row i under "arry<i>", its cell j under "arr<j>", each an <integer>.
std::string levelFileText(const LevelGrid& rows);
