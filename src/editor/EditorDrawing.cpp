// The level editor's drawing: the grid with the level's bubbles, the palette, the level list
// and the lines of words.
#include <cstddef>
#include <string>

#include "editor/EditedLevelProblems.h"
#include "editor/EditorLayer.h"
#include "editor/EditorLayout.h"
#include "editor/LevelCheckText.h"
#include "engine/scene/Sprite.h"
#include "play/rules/BubbleTables.h"

namespace editor {
namespace {

// A plain picture for a kind the game draws no bubble for: the empty cell and unknown values.
engine::Ref<engine::Node> cellPicture(int kind) {
    // The bubble table has pictures for 8..11 too (the special shots), which no level file holds.
    if (kind != kEmptyCell && isKnownCell(kind)) {
        if (const char* picture = bubblePictureFor(kind)) {
            if (engine::Ref<engine::Sprite> sprite = engine::Sprite::create(picture)) return sprite;
        }
    }
    const bool unknown = kind != kEmptyCell;
    engine::Ref<engine::LayerColor> square =
        engine::LayerColor::create(unknown ? engine::Color4B{200, 40, 40, 255} : kCellBack, 40, 40);
    square->setAnchorPoint({0.5f, 0.5f});
    square->setIgnoreAnchorPointForPosition(false);
    return square;
}

// The check's own line, with the editor's mark on a level the perfect bot never won (the level
// list marks it too).
std::string checkWords(const LevelCheckSummary& s) {
    const bool neverWon = s.problem.empty() && s.runs > 0 && s.perfectWins == 0;
    return (neverWon ? "check [NEVER WON]: " : "check: ") + levelCheckText(s);
}

// A line of words kept inside the screen: a long one (a level's many problems) is drawn smaller
// rather than running off the right edge.
void keepInside(engine::Label& line) {
    const float width = line.getContentSize().width;
    const float room = kScreenWidth - 2 * kLineMargin;
    line.setScale(width > room ? room / width : 1.0f);
}

}  // namespace

void EditorLayer::showAll() {
    showBoard();
    showPalette();
    showList();
    showTexts();
}

void EditorLayer::showBoard() {
    const PackEdit& edit = session().edit;
    const LevelGrid& level = shownLevel(edit);
    // The cursor's row stays in sight.
    m_firstRow =
        std::clamp(m_firstRow, std::max(0, edit.cursor.row - kRowsShown + 1), edit.cursor.row);
    m_pBoard->removeAllChildren();
    for (int r = m_firstRow; r < std::min<int>(m_firstRow + kRowsShown, level.size()); ++r) {
        for (int c = 0; c < kGridCols; ++c) {
            const engine::Vec2 at = getPosByRowAndCol(r - m_firstRow, c, kGridTop);
            if (RowCol{r, c} == edit.cursor) {
                engine::Ref<engine::LayerColor> mark =
                    engine::LayerColor::create(kCursorBack, kCellPitch, kCellPitch);
                mark->setPosition(at.x - kCellPitch / 2.0f, at.y - kCellPitch / 2.0f);
                m_pBoard->addChild(mark, 1);
            }
            engine::Ref<engine::Node> cell = cellPicture(level[r][c]);
            cell->setPosition(at);
            m_pBoard->addChild(cell, 2);
        }
    }
}

void EditorLayer::showPalette() {
    m_pPalette->removeAllChildren();
    for (std::size_t i = 0; i < kPaintKinds.size(); ++i) {
        const int row = static_cast<int>(i) / kSwatchesPerRow;
        const int col = static_cast<int>(i) % kSwatchesPerRow;
        const bool chosen = kPaintKinds[i] == session().kind;
        engine::Ref<engine::LayerColor> swatch = engine::LayerColor::create(
            chosen ? kChosenBack : kCellBack, kPaletteStep - 6, kPaletteStep - 6);
        swatch->setPosition(12 + col * kPaletteStep, kPaletteY - row * kPaletteStep);
        engine::Ref<engine::Node> picture = cellPicture(kPaintKinds[i]);
        picture->setScale(0.9f);
        picture->setPosition((kPaletteStep - 6) / 2, (kPaletteStep - 6) / 2);
        swatch->addChild(picture);
        if (kPaintKinds[i] == kEmptyCell) {
            if (engine::Ref<engine::Label> words = engine::Label::create("empty", "Arial", 18)) {
                words->setPosition((kPaletteStep - 6) / 2, (kPaletteStep - 6) / 2);
                swatch->addChild(words);
            }
        }
        m_pPalette->addChild(swatch, 0, kFirstSwatchTag + static_cast<int>(i));
    }
}

// The levels around the one shown: its number and rows, "!" for a level the game refuses, "?" for
// one it plays with a warning, "x" for one the perfect bot never won at its last check.
void EditorLayer::showList() {
    const EditorSession& s = session();
    const int count = static_cast<int>(s.edit.now.levels.size());
    const int first =
        std::clamp(s.edit.now.level - kListShown / 2, 0, std::max(0, count - kListShown));
    m_pList->removeAllChildren();
    m_listLevels.clear();
    const float width = kScreenWidth / kListShown;
    for (int level = first; level < std::min(count, first + kListShown); ++level) {
        const LevelGrid& grid = s.edit.now.levels[static_cast<std::size_t>(level)];
        std::string words = std::to_string(level + 1) + ": " + std::to_string(grid.size()) + "r";
        const LevelProblems problems = editedLevelProblems(grid, level + 1);
        if (!problems.errors.empty()) {
            words += " !";
        } else if (!problems.warnings.empty()) {
            words += " ?";
        }
        const auto check = s.checks.find(grid);
        if (check != s.checks.end() && check->second.problem.empty() &&
            check->second.perfectWins == 0)
            words += " x";
        const int place = level - first;
        const bool shown = level == s.edit.now.level;
        m_pList->addChild(box({place * width + 3, kListY - 20}, {width - 6, 40},
                              shown ? kChosenBack : kCellBack, words, 20),
                          0, kFirstListTag + place);
        m_listLevels.push_back(level);
    }
}

void EditorLayer::showTexts() {
    const EditorSession& s = session();
    const int rows = static_cast<int>(shownLevel(s.edit).size());
    std::string title = s.name + ": level " + std::to_string(s.edit.now.level + 1) + " of " +
                        std::to_string(s.edit.now.levels.size());
    // A level longer than the grid shows scrolls with the cursor; the title says where it is.
    if (rows > kRowsShown) {
        title += ", rows " + std::to_string(m_firstRow) + "-" +
                 std::to_string(std::min(rows, m_firstRow + kRowsShown) - 1) + " of " +
                 std::to_string(rows);
    }
    m_pTitle->setString(title + (isDirty(s.edit) ? "  (not saved)" : ""));
    m_pProblems->setString(
        problemsLine(editedLevelProblems(shownLevel(s.edit), s.edit.now.level + 1)));
    const auto check = s.checks.find(shownLevel(s.edit));
    m_pCheck->setString(check != s.checks.end() ? checkWords(check->second) : "");
    for (engine::Label* line : {m_pTitle.get(), m_pProblems.get(), m_pCheck.get()}) {
        keepInside(*line);
    }
}

void EditorLayer::say(const std::string& words) {
    m_status = words;
    m_pStatus->setString(words);
    keepInside(*m_pStatus);
}

}  // namespace editor
