// The level editor's input: its keys, and presses and drags on its grid, palette, buttons and
// list.
#include <algorithm>
#include <cstddef>

#include "editor/EditorLayer.h"
#include "editor/EditorLayout.h"
#include "editor/PackEdit.h"
#include "engine/scene/Director.h"

namespace editor {
namespace {

// Tests the point in the node's own space. The left and bottom edges count as inside, the right
// and top ones do not: a node 100 wide takes x from 0 up to, but not including, 100.
bool inside(const engine::Node& node, engine::Vec2 point) {
    const engine::Vec2 local = node.convertToNodeSpace(point);
    const engine::Size size = node.getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

}  // namespace

// The open question is tested first, so a second press of Back closes it instead of stacking
// another one on top.
void EditorLayer::keyBackClicked() {
    if (m_pQuestion) {
        answer(kQuestionCancelTag);
    } else if (isDirty(session().edit)) {
        ask();
    } else {
        leave();
    }
}

bool EditorLayer::onKey(const engine::KeyEvent& event) {
    if (!event.down) return false;
    // answer() clears m_pQuestion, but a key matches at most one of these three lines, so it is
    // not called again without a question.
    if (m_pQuestion) {
        if (event.key == engine::Key::S) answer(kQuestionSaveTag);
        if (event.key == engine::Key::D) answer(kQuestionDiscardTag);
        if (event.key == engine::Key::C) answer(kQuestionCancelTag);
        return true;  // nothing else is edited while the question is open
    }
    // With Ctrl held a key never reaches editKey, so Ctrl+C does not copy a level and Ctrl+X does
    // not remove one.
    return event.ctrl ? ctrlKey(event) : editKey(event);
}

bool EditorLayer::ctrlKey(const engine::KeyEvent& event) {
    PackEdit& edit = session().edit;
    switch (event.key) {
        case engine::Key::Z:
            if (event.shift) {
                edited(redo(edit), "nothing to redo");
            } else {
                edited(undo(edit), "nothing to undo");
            }
            return true;
        case engine::Key::Y:
            edited(redo(edit), "nothing to redo");
            return true;
        case engine::Key::S:
            save();
            return true;
        default:
            return false;
    }
}

bool EditorLayer::editKey(const engine::KeyEvent& event) {
    using engine::Key;
    PackEdit& edit = session().edit;
    const Key key = event.key;
    // Relies on Num1 to Num7 being consecutive in engine::Key: key 1 picks kind 0 and key 7 picks
    // kind 6.
    if (key >= Key::Num1 && key <= Key::Num7) {
        pickKind(static_cast<int>(key) - static_cast<int>(Key::Num1));
        return true;
    }
    // Buttons by place; the digits and the letters above pick and edit.
    const auto press = [this](int button) {
        // The number is an index into the table in buttons(): 2 is "+Row", 5 is "Try", 13 is
        // "Next". Inserting or reordering entries there shifts what these keys do.
        buttons()[static_cast<std::size_t>(button)].act(*this);
        return true;
    };
    switch (key) {
        // The next three kinds do not follow on from the digits (7, 19 and 20), so each is spelled
        // out.
        case Key::Num8:
            pickKind(7);
            return true;
        case Key::Num9:
            pickKind(19);
            return true;
        case Key::Num0:
            pickKind(20);
            return true;
        case Key::E:
            pickKind(kEmptyCell);
            return true;
        case Key::L:
            toggleLiquid();
            return true;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            // Each difference of two comparisons is -1, 0 or 1: Up gives (-1, 0) and Right gives
            // (0, 1).
            moveCursor(edit, (key == Key::Down) - (key == Key::Up),
                       (key == Key::Right) - (key == Key::Left));
            // No cell changes here, so the palette and list stay as they are. The board goes first
            // because it may scroll m_firstRow, which the title then prints.
            showBoard();
            showTexts();
            return true;
        case Key::Space:
            paintAtCursor(session().kind);
            return true;
        case Key::Delete:
            paintAtCursor(kEmptyCell);
            return true;
        case Key::Equals:
            return press(2);
        case Key::Minus:
            return press(3);
        case Key::F5:
            return press(5);
        case Key::F6:
            return press(6);
        case Key::N:
            return press(7);
        case Key::C:
            return press(8);
        case Key::X:
            return press(9);
        case Key::LeftBracket:
            return press(10);
        case Key::RightBracket:
            return press(11);
        case Key::PageUp:
            return press(12);
        case Key::PageDown:
            return press(13);
        default:
            return false;
    }
}

// The cell under the point, painted (or erased) as the stroke goes; false off the grid.
bool EditorLayer::paintUnder(engine::Vec2 point) {
    if (point.y > kGridTop || point.y < kGridBottom || point.x < 0 || point.x >= kScreenWidth)
        return false;
    RowCol cell = GetRowColByPos(point.x, point.y, kGridTop);
    // The position gives a row on the screen, and the scroll offset turns it into a row of the
    // level: screen row 2 with m_firstRow 5 is level row 7.
    cell.row += m_firstRow;
    PackEdit& edit = session().edit;
    if (cell.row < 0 || cell.row >= static_cast<int>(shownLevel(edit).size())) return false;
    // A drag reports the same cell many times, and it is handled once until the pointer enters
    // another.
    if (cell == m_lastPainted) return true;
    m_lastPainted = cell;
    edit.cursor = cell;
    if (m_erasing ? eraseCell(edit, cell) : paintCell(edit, cell, session().kind)) {
        say("changed (not saved)");
        showAll();
    } else {
        // The cell already held that kind, so only the cursor mark has moved.
        showBoard();
    }
    return true;
}

// Tries the buttons, then the palette, then the level list, and returns at the first hit, because
// an action may rebuild or leave what is being searched.
bool EditorLayer::pressAt(engine::Vec2 point) {
    if (m_pQuestion) {
        for (int tag : {kQuestionSaveTag, kQuestionDiscardTag, kQuestionCancelTag}) {
            if (inside(*m_pQuestion->getChildByTag(tag), point)) {
                answer(tag);
                return true;
            }
        }
        // While the question is open a press beside its buttons is swallowed too, so nothing
        // beneath it reacts.
        return true;
    }
    for (std::size_t i = 0; i < buttons().size(); ++i) {
        if (inside(*getChildByTag(kFirstButtonTag + static_cast<int>(i)), point)) {
            buttons()[i].act(*this);
            return true;
        }
    }
    for (std::size_t i = 0; i < kPaintKinds.size(); ++i) {
        const engine::Node* swatch =
            m_pPalette->getChildByTag(kFirstSwatchTag + static_cast<int>(i));
        if (swatch && inside(*swatch, point)) {
            // pickKind rebuilds the palette, so swatch must not be used after this call.
            pickKind(kPaintKinds[i]);
            return true;
        }
    }
    for (std::size_t i = 0; i < m_listLevels.size(); ++i) {
        const engine::Node* entry = m_pList->getChildByTag(kFirstListTag + static_cast<int>(i));
        if (entry && inside(*entry, point)) {
            // The list shows a window of levels, so the place is mapped through m_listLevels: if
            // the window starts at index 4, place 0 opens index 4.
            edited(showLevel(session().edit, m_listLevels[i]), "no such level");
            return true;
        }
    }
    return false;
}

bool EditorLayer::onTouchBegan(engine::Touch& touch) {
    const engine::Vec2 point = touch.getLocation();
    // Only the height is tested here; paintUnder rejects points off the sides or below the level's
    // last row, yet the stroke stays open and paints once the pointer comes onto a cell.
    if (!m_pQuestion && point.y <= kGridTop && point.y >= kGridBottom) {
        m_stroke = true;
        m_erasing = touch.isSecondary();
        // Matches no real cell, so a new stroke can start on the cell where the last one ended.
        m_lastPainted = {-1, -1};
        beginStroke(session().edit);
        paintUnder(point);
        return true;
    }
    // The right button only erases.
    return !touch.isSecondary() && pressAt(point);
}

void EditorLayer::onTouchMoved(engine::Touch& touch) {
    // A drag that began on a button or swatch has no stroke, so it paints nothing when it crosses
    // the grid.
    if (m_stroke) paintUnder(touch.getLocation());
}

void EditorLayer::onTouchEnded(engine::Touch&) {
    if (!m_stroke) return;
    m_stroke = false;
    endStroke(session().edit);
}

// A cancelled touch must close the stroke as well, or beginStroke would be left without its
// endStroke. What was painted stays.
void EditorLayer::onTouchCancelled(engine::Touch& touch) {
    onTouchEnded(touch);
}

}  // namespace editor
