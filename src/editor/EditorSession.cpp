// The editing session, one per run.
#include "editor/EditorSession.h"

#include "editor/PackFolder.h"
#include "engine/core/Log.h"

namespace editor {
namespace {

// The single slot the functions below share; being a function-local static it starts empty on the
// first call and lasts until the program ends.
std::optional<EditorSession>& current() {
    static std::optional<EditorSession> session;
    return session;
}

}  // namespace

std::string startEditorSession(const std::string& folder) {
    PackOpen open = openPackFolder(folder);
    if (!open.error.empty()) return open.error;
    EditorSession session;
    session.folder = folder;
    session.name = open.name;
    session.notes = std::move(open.notes);
    session.edit = startEditing(std::move(open.levels));
    for (const std::string& note : session.notes)
        engine::log("editor: [%s] %s", folder.c_str(), note.c_str());
    engine::log("editor: [%s] editing %zu levels of the pack %s", folder.c_str(),
                session.edit.now.levels.size(), session.name.c_str());
    // Stored after the pack has opened without an error, so a failed start leaves an earlier
    // session as it was.
    current() = std::move(session);
    return {};
}

EditorSession* editorSession() {
    // Points into the slot itself, so the pointer must not be used after forgetEditorSession.
    return current() ? &*current() : nullptr;
}

void forgetEditorSession() {
    current().reset();
}

}  // namespace editor
