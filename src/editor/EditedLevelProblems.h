// What is wrong with a level being edited, said in the editor under the board: the game's own
// findings on a level file (errors, for which the game refuses the level, and warnings of a level
// it plays as written), each naming its row and cell as the file does ("arry3.arr7").
#pragma once

#include <string>

#include "play/rules/LevelFileWriter.h"
#include "play/rules/LevelProblems.h"

namespace editor {

// The problems of `level` as the game would find them in its file, saved as level
// `levelNumber` (from 1; its number decides how much of the board is in view at its start).
LevelProblems editedLevelProblems(const LevelGrid& level, int levelNumber);
// The problems in one line: the first errors, then the first warning, with how many more.
std::string problemsLine(const LevelProblems& problems);

}  // namespace editor
