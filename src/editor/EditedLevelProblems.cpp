// A level's problems as the editor shows them.
#include "editor/EditedLevelProblems.h"

namespace editor {
namespace {

// The line under the board has room for about this many.
constexpr std::size_t kErrorsShown = 2;
constexpr std::size_t kWarningsShown = 1;

}  // namespace

LevelProblems editedLevelProblems(const LevelGrid& level, int levelNumber) {
    // The level as its file would hold it, so the editor says what the game will say.
    LevelRows rows;
    for (const std::vector<int>& row : level) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int value : row) cells.push_back(std::to_string(value));
    }
    return findLevelProblems(rows, levelNumber);
}

std::string problemsLine(const LevelProblems& problems) {
    std::string line = joinProblems(problems.errors, kErrorsShown);
    if (!problems.warnings.empty()) {
        line += (line.empty() ? "warning: " : "; warning: ") +
                joinProblems(problems.warnings, kWarningsShown);
    }
    return line;
}

}  // namespace editor
