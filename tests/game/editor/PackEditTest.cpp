// The level editor's edits and their history, called as the editor screen calls them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/PackEdit.h"

namespace {

using editor::PackEdit;

// A level of the given rows, each row's cells written out from column 0 and padded with empty
// cells to ten.
LevelGrid level(std::vector<std::vector<int>> rows) {
    // The rows are taken by value, so the caller's lists stay as they were. A row longer than ten
    // would be cut here.
    for (auto& row : rows) row.resize(10, editor::kEmptyCell);
    return rows;
}

// The accepted flag decides three things: whether the pack must be dirty, whether the history must
// grow by one step, and whether the undo and redo half of the test runs.
struct EditCase {
    const char* name;
    std::function<void(PackEdit&)> edit;
    bool accepted;
    std::vector<LevelGrid> levels;  // after the edit
    int shown;                      // the level shown after it
};

class PackEdits : public ::testing::TestWithParam<EditCase> {};

// Every edit starts on the same two-level pack, showing its first level.
std::vector<LevelGrid> twoLevels() {
    // The two levels differ in both rows and kinds, so a swap, a copy or a removal shows up in the
    // comparison. The second has a single row, which the refused row removal needs.
    return {level({{0, 1}, {2}}), level({{7}})};
}

// Cells are given as row, then column, both from 0. A refused edit expects the starting pack back
// unchanged, and its shown level is whatever the lambda chose before trying the edit.
const EditCase kEdits[] = {
    {"paint",
     [](PackEdit& e) {
         // The second row is written as just {2}, so column 3 lies in its padding. The cells
         // between stay empty, which gives 2, -1, -1, 19.
         editor::paintCell(e, {1, 3}, 19);
     },
     true,
     {level({{0, 1}, {2, -1, -1, 19}}), level({{7}})},
     0},
    {"paint_outside_the_rows",
     [](PackEdit& e) {
         // The shown level has rows 0 and 1, so row 2 is the first one outside.
         editor::paintCell(e, {2, 0}, 3);
     },
     false, twoLevels(), 0},
    {"paint_outside_the_columns",
     [](PackEdit& e) {
         editor::paintCell(e, {0, 10}, 3);
     },
     false, twoLevels(), 0},
    {"paint_the_same_kind",
     [](PackEdit& e) {
         // That cell already holds 1. Painting it again is refused, so it costs no undo step and
         // leaves the pack clean.
         editor::paintCell(e, {0, 1}, 1);
     },
     false, twoLevels(), 0},
    {"erase",
     [](PackEdit& e) {
         editor::eraseCell(e, {0, 0});
     },
     true,
     {level({{-1, 1}, {2}}), level({{7}})},
     0},
    {"add_row",
     [](PackEdit& e) { editor::addRow(e); },
     true,
     {level({{0, 1}, {2}, {}}), level({{7}})},
     0},
    {"remove_row",
     [](PackEdit& e) { editor::removeRow(e); },
     true,
     {level({{0, 1}}), level({{7}})},
     0},
    {"remove_the_last_row",
     [](PackEdit& e) {
         // The second level has one row, and a level keeps at least one. Showing a level is no
         // edit: the history does not grow and the pack stays clean, but the shown level remains
         // 1.
         editor::showLevel(e, 1);
         editor::removeRow(e);
     },
     false, twoLevels(), 1},
    {"add_level",
     [](PackEdit& e) { editor::addLevel(e); },
     true,
     {level({{0, 1}, {2}}), editor::emptyLevel(), level({{7}})},
     1},
    {"copy_level",
     [](PackEdit& e) { editor::copyLevel(e); },
     true,
     {level({{0, 1}, {2}}), level({{0, 1}, {2}}), level({{7}})},
     1},
    {"remove_level", [](PackEdit& e) { editor::removeLevel(e); }, true, {level({{7}})}, 0},
    {"remove_the_shown_last_level",
     [](PackEdit& e) {
         // The removed level was the last in the list, so index 1 no longer exists and the shown
         // level falls back to 0.
         editor::showLevel(e, 1);
         editor::removeLevel(e);
     },
     true,
     {level({{0, 1}, {2}})},
     0},
    {"move_level_down",
     [](PackEdit& e) { editor::moveLevel(e, 1); },
     true,
     {level({{7}}), level({{0, 1}, {2}})},
     1},
    {"move_level_up_at_the_top", [](PackEdit& e) { editor::moveLevel(e, -1); }, false, twoLevels(),
     0},
    {"move_level_up",
     [](PackEdit& e) {
         // The shown level follows the one that moved: it goes from index 1 to 0 here, and from 0
         // to 1 when moving down.
         editor::showLevel(e, 1);
         editor::moveLevel(e, -1);
     },
     true,
     {level({{7}}), level({{0, 1}, {2}})},
     0},
};

TEST_P(PackEdits, ChangesThePackAsSaid) {
    const EditCase& c = GetParam();
    PackEdit edit = editor::startEditing(twoLevels());
    const std::size_t stepsBefore = edit.undo.size();
    c.edit(edit);
    EXPECT_EQ(edit.now.levels, c.levels);
    EXPECT_EQ(edit.now.level, c.shown);
    // A pack started from existing levels is clean, so after one edit dirty means the same as
    // accepted.
    EXPECT_EQ(editor::isDirty(edit), c.accepted);
    EXPECT_EQ(edit.undo.size(), stepsBefore + (c.accepted ? 1 : 0));
    // Every accepted edit is undone whole and redone whole.
    if (!c.accepted) return;
    ASSERT_TRUE(editor::undo(edit));
    EXPECT_EQ(edit.now.levels, twoLevels());
    // Undoing back to the starting levels makes the pack clean again without any save.
    EXPECT_FALSE(editor::isDirty(edit));
    ASSERT_TRUE(editor::redo(edit));
    EXPECT_EQ(edit.now.levels, c.levels);
    EXPECT_EQ(edit.now.level, c.shown);
}

// The case names become part of the test names. GoogleTest takes only letters, digits and
// underscores there and needs each name to be unique, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Edits, PackEdits, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackEdit, AStrokeIsOneUndoStep) {
    PackEdit edit = editor::startEditing({editor::emptyLevel(3)});
    editor::beginStroke(edit);
    // Ten cells in the first row and two in the second are twelve paints, yet the whole stroke
    // adds a single step.
    for (int col = 0; col < 10; ++col) editor::paintCell(edit, {0, col}, 4);
    editor::paintCell(edit, {1, 0}, 4);
    editor::paintCell(edit, {1, 1}, 4);
    editor::endStroke(edit);
    EXPECT_EQ(edit.undo.size(), 1u);
    editor::paintCell(edit, {2, 0}, 20);  // outside a stroke: a step of its own
    EXPECT_EQ(edit.undo.size(), 2u);

    // The steps come back newest first. The first undo clears only the single cell in the third
    // row, the second takes back all twelve stroke cells, and the third finds nothing left.
    ASSERT_TRUE(editor::undo(edit));
    EXPECT_EQ(edit.now.levels[0][2][0], editor::kEmptyCell);
    EXPECT_EQ(edit.now.levels[0][1][1], 4);
    ASSERT_TRUE(editor::undo(edit));
    EXPECT_EQ(edit.now.levels[0], editor::emptyLevel(3));
    EXPECT_FALSE(editor::undo(edit));
}

TEST(PackEdit, AStrokeThatChangesNothingTakesNoStep) {
    PackEdit edit = editor::startEditing({level({{5, 5}})});
    // Both cells already hold 5, so ending the stroke must not leave an empty step behind, which
    // would make one undo appear to do nothing.
    editor::beginStroke(edit);
    editor::paintCell(edit, {0, 0}, 5);
    editor::paintCell(edit, {0, 1}, 5);
    editor::endStroke(edit);
    EXPECT_TRUE(edit.undo.empty());
    EXPECT_FALSE(editor::isDirty(edit));
}

TEST(PackEdit, ANewEditDropsWhatCouldBeRedone) {
    PackEdit edit = editor::startEditing({level({{}})});
    editor::paintCell(edit, {0, 0}, 1);
    editor::paintCell(edit, {0, 1}, 2);
    ASSERT_TRUE(editor::undo(edit));
    // After the undo the 2 is waiting to be redone. Painting the 3 discards it, so the row ends as
    // 1, empty, 3.
    editor::paintCell(edit, {0, 2}, 3);
    EXPECT_FALSE(editor::redo(edit));
    EXPECT_EQ(edit.now.levels[0], level({{1, -1, 3}}));
}

TEST(PackEdit, UndoGoesBackToTheLevelTheEditWasMadeOn) {
    PackEdit edit = editor::startEditing(twoLevels());
    editor::paintCell(edit, {0, 5}, 6);
    // Looking at another level between the edit and the undo must not matter: the step carries the
    // level it was made on, so the player sees what changes.
    editor::showLevel(edit, 1);
    ASSERT_TRUE(editor::undo(edit));
    EXPECT_EQ(edit.now.level, 0);
    EXPECT_EQ(edit.now.levels, twoLevels());
}

TEST(PackEdit, DirtyUntilSavedAndAgainAfterAnUndoPastTheSave) {
    PackEdit edit = editor::startEditing(twoLevels());
    editor::paintCell(edit, {0, 2}, 2);
    EXPECT_TRUE(editor::isDirty(edit));
    // The painted pack is now the saved one. Undoing past this point gives the starting levels,
    // which differ from what was saved, so that state counts as dirty.
    editor::markSaved(edit);
    EXPECT_FALSE(editor::isDirty(edit));
    ASSERT_TRUE(editor::undo(edit));
    EXPECT_TRUE(editor::isDirty(edit));
}

TEST(PackEdit, AnEmptyPackStartsWithOneEmptyLevelUnsaved) {
    // The empty level is not in the pack that was opened, so it counts as unsaved although no edit
    // was made and the pack has no bubble yet.
    const PackEdit edit = editor::startEditing({});
    ASSERT_EQ(edit.now.levels.size(), 1u);
    EXPECT_FALSE(editor::hasBubble(edit.now.levels[0]));
    EXPECT_TRUE(editor::isDirty(edit));
}

TEST(PackEdit, TheCursorStaysOnTheLevel) {
    PackEdit edit = editor::startEditing({level({{0}, {0}, {0}})});
    // Both moves overshoot and stop at the edge: three rows and ten columns give row 2, column 9.
    // Removing a row then pulls the cursor up to row 1, because row 2 is gone.
    editor::moveCursor(edit, 5, 20);
    EXPECT_EQ(edit.cursor, (RowCol{2, 9}));
    editor::removeRow(edit);
    EXPECT_EQ(edit.cursor, (RowCol{1, 9}));
    editor::moveCursor(edit, -9, -12);
    EXPECT_EQ(edit.cursor, (RowCol{0, 0}));
}

TEST(PackEdit, LimitsOfRowsAndLevels) {
    // Each pack starts exactly at its limit, so the very next row or level is the first one too
    // many. The refusals must also leave the pack clean.
    PackEdit edit = editor::startEditing({editor::emptyLevel(editor::kMaxLevelRows)});
    EXPECT_FALSE(editor::addRow(edit));
    std::vector<LevelGrid> full(editor::kMaxPackLevels, level({{1}}));
    edit = editor::startEditing(full);
    EXPECT_FALSE(editor::addLevel(edit));
    EXPECT_FALSE(editor::copyLevel(edit));
    EXPECT_FALSE(editor::isDirty(edit));
}

TEST(PackEdit, KnownCellsAreThePalettesKinds) {
    // The range runs past both ends of the known values and across the gap from 8 to 11, so a kind
    // wrongly let in there is caught. The value -1 is the empty cell and counts as known.
    for (int v = -3; v < 30; ++v) {
        const bool known = v == -1 || (v >= 0 && v <= 7) || (v >= 12 && v <= 20);
        EXPECT_EQ(editor::isKnownCell(v), known) << v;
    }
}

}  // namespace
