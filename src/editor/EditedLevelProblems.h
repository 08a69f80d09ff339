// What is wrong with a level being edited, said in the editor under the board: each line names
// the level's problem and, for a cell, its row and column (from 0, as the level file counts).
#pragma once

#include <string>
#include <vector>

#include "play/rules/LevelFileWriter.h"

namespace editor {

std::vector<std::string> editedLevelProblems(const LevelGrid& level);

}  // namespace editor
