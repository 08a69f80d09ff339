// The level check's summary in the words the editor shows it in.
#pragma once

#include <string>

#include "editor/LevelChecker.h"

namespace editor {

// "wins 11 of 16 (44-86 %), median 23 shots, perfect bot 16/16", then the verdict after a
// comma when there is one; "cannot be checked: " and the problem for a level that cannot be
// read; "not checked" for a summary of no runs.
std::string levelCheckText(const LevelCheckSummary& summary);

}  // namespace editor
