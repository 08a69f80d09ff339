// The level editor's model: a pack of levels being edited, the cursor on the level shown, and
// the history of edits that undo and redo walk. Pure values and free functions, so every edit
// can be tried without a screen.
#pragma once

#include <array>
#include <vector>

#include "play/rules/LevelFileWriter.h"
#include "play/rules/RowCol.h"

namespace editor {

// A cell with no bubble, as the level file holds it.
inline constexpr int kEmptyCell = -1;
// A new level's rows, and the most a level may have: the board's own.
inline constexpr int kNewLevelRows = 10;
inline constexpr int kMaxLevelRows = 100;
// The game numbers its levels 1 to 110, and so does a pack.
inline constexpr int kMaxPackLevels = 110;

// Every kind the palette paints, in its order: the seven colours, gold, the seven liquids,
// crystal, stone, and the empty cell last.
inline constexpr std::array<int, 18> kPaintKinds = {0,  1,  2,  3,  4,  5,  6,  7,  12,
                                                    13, 14, 15, 16, 17, 18, 19, 20, kEmptyCell};
// Whether a level file's cell value is one the game knows (an empty cell included).
bool isKnownCell(int value);
// A level of `rows` rows of empty cells, ten to a row.
LevelGrid emptyLevel(int rows = kNewLevelRows);
// Whether the level places a bubble anywhere (one that does not cannot be played).
bool hasBubble(const LevelGrid& level);

// What an edit changes and undo gives back: the levels, and which one was shown.
struct PackState {
    std::vector<LevelGrid> levels;
    int level = 0;
    bool operator==(const PackState&) const = default;
};

struct PackEdit {
    PackState now;
    std::vector<LevelGrid> saved;  // the levels as the pack folder last held them
    RowCol cursor{0, 0};
    std::vector<PackState> undo;
    std::vector<PackState> redo;
    bool inStroke = false;
    bool strokeRecorded = false;  // the stroke's one undo step is taken
};

// An edit of the levels as the pack folder holds them (a pack with none gets one empty level,
// unsaved).
PackEdit startEditing(std::vector<LevelGrid> levels);
bool isDirty(const PackEdit& edit);
const LevelGrid& shownLevel(const PackEdit& edit);
// The levels are on disk as they are now.
void markSaved(PackEdit& edit);

// [SECTION] cells. A stroke is one press of the pointer, dragged or not: every cell it paints
// is undone at once. A paint outside a stroke is a step of its own. A paint that changes
// nothing (the cell holds the kind, or lies off the level) takes no step and answers false.
void beginStroke(PackEdit& edit);
void endStroke(PackEdit& edit);
bool paintCell(PackEdit& edit, RowCol cell, int kind);
bool eraseCell(PackEdit& edit, RowCol cell);
// The cursor moved by rows and columns, kept on the level shown.
void moveCursor(PackEdit& edit, int rows, int cols);

// [SECTION] rows at the bottom of the level shown; false when refused (the level has the most
// rows, or its last).
bool addRow(PackEdit& edit);
bool removeRow(PackEdit& edit);

// [SECTION] levels. Adding puts an empty level after the one shown, copying its copy there; both
// show the new one. Removing shows the level that took its place. Moving swaps the level shown
// with its neighbour (by -1 or +1) and keeps showing it. False when refused: the pack is full,
// holds one level, or the level is at that end.
bool addLevel(PackEdit& edit);
bool copyLevel(PackEdit& edit);
bool removeLevel(PackEdit& edit);
bool moveLevel(PackEdit& edit, int by);
// Shows another level (no edit); false outside the pack.
bool showLevel(PackEdit& edit, int level);

// [SECTION] history: false when there is nothing to undo or redo.
bool undo(PackEdit& edit);
bool redo(PackEdit& edit);

}  // namespace editor
