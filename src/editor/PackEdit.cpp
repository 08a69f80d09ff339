// The level editor's edits and their history.
#include "editor/PackEdit.h"

#include <algorithm>
#include <utility>

#include "play/rules/GridGeometry.h"

namespace editor {
namespace {

// The writable twin of shownLevel. Edits call record before they write through it, since the
// history must get the levels as they were.
LevelGrid& levelShown(PackEdit& edit) {
    return edit.now.levels[static_cast<std::size_t>(edit.now.level)];
}

int rowCount(const PackEdit& edit) {
    return static_cast<int>(shownLevel(edit).size());
}

// The cursor is not part of PackState, so undo, a removed row or another level can leave it past
// the end: on row 9 of ten rows, removing one puts it on row 8. The inner max keeps the upper
// bound from falling below 0, which std::clamp requires, should a level have no rows.
void keepCursorOnLevel(PackEdit& edit) {
    edit.cursor.row = std::clamp(edit.cursor.row, 0, std::max(0, rowCount(edit) - 1));
    edit.cursor.col = std::clamp(edit.cursor.col, 0, kGridCols - 1);
}

// Before an edit: the state it changes goes on the history, once per stroke, and what was
// undone can no longer be redone.
void record(PackEdit& edit) {
    // The first cell a stroke changes pushes a state and sets strokeRecorded, and its later cells
    // return here. Outside a stroke the flag is set back to false, so the next edit is recorded
    // too.
    if (edit.inStroke && edit.strokeRecorded) return;
    edit.undo.push_back(edit.now);
    edit.redo.clear();
    edit.strokeRecorded = edit.inStroke;
}

// Undo and redo are this one step with the two stacks swapped. The caller must have checked that
// `from` holds a state, as back() on an empty vector is undefined.
void restore(PackEdit& edit, std::vector<PackState>& from, std::vector<PackState>& to) {
    to.push_back(std::move(edit.now));
    edit.now = std::move(from.back());
    from.pop_back();
    keepCursorOnLevel(edit);
}

bool setCell(PackEdit& edit, RowCol cell, int kind) {
    if (cell.row < 0 || cell.row >= rowCount(edit) || cell.col < 0 || cell.col >= kGridCols)
        return false;
    // Leaves before record, so painting a cell with the kind it holds neither adds an undo step
    // nor clears what could be redone.
    if (shownLevel(edit)[cell.row][cell.col] == kind) return false;
    record(edit);
    levelShown(edit)[cell.row][cell.col] = kind;
    return true;
}

}  // namespace

bool isKnownCell(int value) {
    return std::find(kPaintKinds.begin(), kPaintKinds.end(), value) != kPaintKinds.end();
}

LevelGrid emptyLevel(int rows) {
    return LevelGrid(static_cast<std::size_t>(rows), std::vector<int>(kGridCols, kEmptyCell));
}

bool hasBubble(const LevelGrid& level) {
    return std::any_of(level.begin(), level.end(), [](const std::vector<int>& row) {
        return std::any_of(row.begin(), row.end(), [](int v) { return v != kEmptyCell; });
    });
}

PackEdit startEditing(std::vector<LevelGrid> levels) {
    PackEdit edit;
    // Copied before the empty level is added, so a pack without levels differs from its saved
    // state at once.
    edit.saved = levels;
    if (levels.empty()) levels.push_back(emptyLevel());
    edit.now.levels = std::move(levels);
    return edit;
}

bool isDirty(const PackEdit& edit) {
    // Compares contents, not the history: undoing back to the saved levels makes the pack clean
    // again, and showing another level does not make it dirty.
    return edit.now.levels != edit.saved;
}

const LevelGrid& shownLevel(const PackEdit& edit) {
    return edit.now.levels[static_cast<std::size_t>(edit.now.level)];
}

void markSaved(PackEdit& edit) {
    // The history stays, so an undo after saving works and makes the pack dirty again.
    edit.saved = edit.now.levels;
}

void beginStroke(PackEdit& edit) {
    edit.inStroke = true;
    edit.strokeRecorded = false;
}

void endStroke(PackEdit& edit) {
    edit.inStroke = false;
    edit.strokeRecorded = false;
}

bool paintCell(PackEdit& edit, RowCol cell, int kind) {
    return setCell(edit, cell, kind);
}

bool eraseCell(PackEdit& edit, RowCol cell) {
    return setCell(edit, cell, kEmptyCell);
}

void moveCursor(PackEdit& edit, int rows, int cols) {
    edit.cursor.row += rows;
    edit.cursor.col += cols;
    keepCursorOnLevel(edit);
}

bool addRow(PackEdit& edit) {
    if (rowCount(edit) >= kMaxLevelRows) return false;
    record(edit);
    levelShown(edit).push_back(std::vector<int>(kGridCols, kEmptyCell));
    return true;
}

bool removeRow(PackEdit& edit) {
    if (rowCount(edit) <= 1) return false;
    record(edit);
    levelShown(edit).pop_back();
    keepCursorOnLevel(edit);
    return true;
}

bool addLevel(PackEdit& edit) {
    if (edit.now.levels.size() >= kMaxPackLevels) return false;
    record(edit);
    const auto after = edit.now.levels.begin() + edit.now.level + 1;
    edit.now.levels.insert(after, emptyLevel());
    // With index 2 shown, the empty level goes in at index 3 and is shown there.
    edit.now.level += 1;
    keepCursorOnLevel(edit);
    return true;
}

// The cursor needs no clamping here, since the copy has as many rows as the level it stood on.
bool copyLevel(PackEdit& edit) {
    if (edit.now.levels.size() >= kMaxPackLevels) return false;
    record(edit);
    LevelGrid copy = shownLevel(edit);
    edit.now.levels.insert(edit.now.levels.begin() + edit.now.level + 1, std::move(copy));
    edit.now.level += 1;
    return true;
}

bool removeLevel(PackEdit& edit) {
    if (edit.now.levels.size() <= 1) return false;
    record(edit);
    edit.now.levels.erase(edit.now.levels.begin() + edit.now.level);
    // The same index now holds the following level. When the last one went there is none: index 4
    // of five levels becomes min(4, 3) = 3.
    edit.now.level = std::min(edit.now.level, static_cast<int>(edit.now.levels.size()) - 1);
    keepCursorOnLevel(edit);
    return true;
}

bool moveLevel(PackEdit& edit, int by) {
    const int to = edit.now.level + by;
    if ((by != -1 && by != 1) || to < 0 || to >= static_cast<int>(edit.now.levels.size()))
        return false;
    record(edit);
    std::swap(edit.now.levels[static_cast<std::size_t>(edit.now.level)],
              edit.now.levels[static_cast<std::size_t>(to)]);
    edit.now.level = to;
    return true;
}

bool showLevel(PackEdit& edit, int level) {
    if (level < 0 || level >= static_cast<int>(edit.now.levels.size())) return false;
    // Not recorded itself, but a later edit records this index with the levels, so undoing that
    // edit shows the level it was made on.
    edit.now.level = level;
    keepCursorOnLevel(edit);
    return true;
}

bool undo(PackEdit& edit) {
    if (edit.undo.empty()) return false;
    restore(edit, edit.undo, edit.redo);
    return true;
}

bool redo(PackEdit& edit) {
    if (edit.redo.empty()) return false;
    restore(edit, edit.redo, edit.undo);
    return true;
}

}  // namespace editor
