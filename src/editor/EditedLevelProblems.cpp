// A level's problems as the editor shows them.
#include "editor/EditedLevelProblems.h"

#include "editor/PackEdit.h"

namespace editor {

// The missing-bubble line comes first, then one line for each unknown cell in row order. An empty
// result means neither test found anything.
std::vector<std::string> editedLevelProblems(const LevelGrid& level) {
    std::vector<std::string> problems;
    if (!hasBubble(level)) problems.push_back("no bubble: the level cannot be played or saved");
    for (std::size_t r = 0; r < level.size(); ++r) {
        // Each row is measured by its own size, so rows of uneven length are read within their
        // bounds.
        for (std::size_t c = 0; c < level[r].size(); ++c) {
            if (!isKnownCell(level[r][c]))
                problems.push_back("unknown cell value " + std::to_string(level[r][c]) +
                                   " at row " + std::to_string(r) + ", column " +
                                   std::to_string(c));
        }
    }
    return problems;
}

}  // namespace editor
