// The editing session: the pack folder open in the level editor, its edit with the undo history,
// and what its checks said. It outlives the editor screen, so a level tried out on the real
// board comes back to the editor as it was left.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/LevelChecker.h"
#include "editor/PackEdit.h"

namespace editor {

struct EditorSession {
    std::string folder;
    std::string name;  // pack.ini's
    PackEdit edit;
    std::vector<std::string> notes;  // what opening the pack said
    int kind = 0;                    // the palette's kind painted next
    // What the checks said, by the level's cells: a level moved keeps its result, a level
    // changed has none until it is checked again.
    std::map<LevelGrid, LevelCheckSummary> checks;
    std::optional<LevelGrid> checking;  // the cells of the level a check runs on
};

// Opens the pack folder as the session (a folder missing is made); why it cannot.
std::string startEditorSession(const std::string& folder);
// The session, none before one is started.
EditorSession* editorSession();
void forgetEditorSession();

}  // namespace editor
