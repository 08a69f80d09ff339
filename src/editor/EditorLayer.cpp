// The level editor's screen.
#include "editor/EditorLayer.h"

#include <algorithm>
#include <cmath>

#include "editor/EditedLevelProblems.h"
#include "editor/LevelChecker.h"
#include "editor/PackFolder.h"
#include "editor/PackTrial.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "play/rules/BubbleTables.h"
#include "play/rules/GridGeometry.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenChange.h"
#include "ui/Services.h"

namespace editor {
namespace {

// The screen from the top: the pack's line and the status line, the grid (its top row hangs
// from kGridTop as the board's hangs from the window's top), the palette, two rows of buttons,
// the level list, the level's problems and its check, and the help lines.
constexpr float kScreenWidth = 720;
constexpr float kTitleY = 1250;
constexpr float kStatusY = 1208;
constexpr float kGridTop = 1175;
constexpr int kRowsShown = 12;
constexpr float kGridBottom = kGridTop - kRowsShown * kRowPitch;
constexpr float kPaletteY = 395;
constexpr float kPaletteStep = 78;
constexpr int kSwatchesPerRow = 9;
constexpr float kButtonsY = 236;
constexpr float kButtonsStep = 50;
constexpr float kButtonHeight = 44;
constexpr int kButtonsPerRow = 7;
constexpr float kListY = 152;
constexpr int kListShown = 7;
constexpr float kProblemsY = 118;
constexpr float kCheckY = 92;
constexpr float kHelpY = 64;
constexpr float kHelpStep = 22;
constexpr float kTextSize = 24;
constexpr float kSmallText = 17;

constexpr engine::Color4B kBackdrop{28, 36, 52, 255};
constexpr engine::Color4B kCellBack{44, 56, 78, 255};
constexpr engine::Color4B kCursorBack{240, 200, 60, 150};
constexpr engine::Color4B kButtonBack{70, 96, 140, 255};
constexpr engine::Color4B kChosenBack{240, 200, 60, 255};
constexpr engine::Color3B kProblemInk{255, 120, 100};

const char* const kHelp[] = {
    "Arrows cursor   1-7 colour  8 gold  9 crystal  0 stone  E empty  L liquid",
    "Space paint  Delete erase  Ctrl+Z undo  Ctrl+Y redo  Ctrl+S save  = - row",
    "N new  C copy  X remove  [ ] move  PgUp PgDn level  F5 try  F6 check  Esc back"};

// A plain picture for a kind the game draws no bubble for: the empty cell and unknown values.
engine::Ref<engine::Node> cellPicture(int kind) {
    if (kind != kEmptyCell) {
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

// A box of colour with words in its middle, its bottom left corner at `at`.
engine::Ref<engine::LayerColor> box(engine::Vec2 at, engine::Size size, engine::Color4B colour,
                                    const std::string& words, float textSize) {
    engine::Ref<engine::LayerColor> back =
        engine::LayerColor::create(colour, size.width, size.height);
    back->setPosition(at);
    if (engine::Ref<engine::Label> label = engine::Label::create(words, "Arial", textSize)) {
        label->setPosition(size.width / 2, size.height / 2);
        back->addChild(label);
    }
    return back;
}

bool inside(const engine::Node& node, engine::Vec2 point) {
    const engine::Vec2 local = node.convertToNodeSpace(point);
    const engine::Size size = node.getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

std::string percent(double rate) {
    return std::to_string(static_cast<int>(std::lround(rate * 100))) + "%";
}

std::string checkWords(const LevelCheckSummary& s) {
    if (!s.problem.empty()) return "check: " + s.problem;
    std::string words = "check: human-like wins " + std::to_string(s.humanWins) + "/" +
                        std::to_string(s.runs) + " (" + percent(s.winRateLow) + "-" +
                        percent(s.winRateHigh) + "), median " + std::to_string(s.medianShots) +
                        " shots; perfect bot " + std::to_string(s.perfectWins) + "/" +
                        std::to_string(s.runs);
    if (s.perfectWins == 0) words += ", NEVER WON";
    if (!s.verdict.empty()) words += "; " + s.verdict;
    return words;
}

}  // namespace

const std::vector<EditorLayer::Button>& EditorLayer::buttons() {
    static const std::vector<Button> kButtons = {
        {"Undo", [](EditorLayer& e) { e.edited(undo(e.session().edit), "nothing to undo"); }},
        {"Redo", [](EditorLayer& e) { e.edited(redo(e.session().edit), "nothing to redo"); }},
        {"+Row", [](EditorLayer& e) { e.edited(addRow(e.session().edit), "the most rows"); }},
        {"-Row", [](EditorLayer& e) { e.edited(removeRow(e.session().edit), "the last row"); }},
        {"Save", [](EditorLayer& e) { e.save(); }},
        {"Try", [](EditorLayer& e) { e.tryLevel(); }},
        {"Check", [](EditorLayer& e) { e.checkLevel(); }},
        {"New", [](EditorLayer& e) { e.edited(addLevel(e.session().edit), "the pack is full"); }},
        {"Copy", [](EditorLayer& e) { e.edited(copyLevel(e.session().edit), "the pack is full"); }},
        {"Remove",
         [](EditorLayer& e) { e.edited(removeLevel(e.session().edit), "the pack's last level"); }},
        {"Up", [](EditorLayer& e) { e.edited(moveLevel(e.session().edit, -1), "the first"); }},
        {"Down", [](EditorLayer& e) { e.edited(moveLevel(e.session().edit, 1), "the last"); }},
        {"Prev",
         [](EditorLayer& e) {
             PackEdit& edit = e.session().edit;
             e.edited(showLevel(edit, edit.now.level - 1), "the first level");
         }},
        {"Next",
         [](EditorLayer& e) {
             PackEdit& edit = e.session().edit;
             e.edited(showLevel(edit, edit.now.level + 1), "the last level");
         }},
    };
    return kButtons;
}

engine::Ref<engine::Scene> EditorLayer::scene() {
    engine::Ref<EditorLayer> layer = create();
    if (!layer) return nullptr;
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer, 0, kLayerTag);
    return scene;
}

engine::Ref<EditorLayer> EditorLayer::create() {
    if (!editorSession()) {
        engine::log("editor: [screen] no pack is open for editing");
        return nullptr;
    }
    engine::Ref<EditorLayer> layer = engine::makeRef<EditorLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool EditorLayer::init() {
    addChild(engine::LayerColor::create(kBackdrop), -1);
    m_pBoard = engine::Node::create();
    addChild(m_pBoard, 0, kBoardTag);
    m_pPalette = engine::Node::create();
    addChild(m_pPalette);
    m_pList = engine::Node::create();
    addChild(m_pList);
    m_pTitle = text(kTextSize, {20, kTitleY}, 0);
    m_pStatus = text(kTextSize, {20, kStatusY}, 0);
    m_pProblems = text(kSmallText + 2, {20, kProblemsY}, 0);
    m_pCheck = text(kSmallText + 2, {20, kCheckY}, 0);
    if (!m_pTitle || !m_pStatus || !m_pProblems || !m_pCheck) return false;
    m_pProblems->setColor(kProblemInk);
    addStatics();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    scheduleUpdate();
    const EditorSession& s = session();
    say(s.notes.empty() ? "editing " + s.folder : s.notes.front());
    showAll();
    return true;
}

engine::Ref<engine::Label> EditorLayer::text(float size, engine::Vec2 at, float anchorX) {
    engine::Ref<engine::Label> label = engine::Label::create("", "Arial", size);
    if (!label) return nullptr;
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    addChild(label, 2);
    return label;
}

// The buttons and the help lines, which never change.
void EditorLayer::addStatics() {
    const float width = kScreenWidth / kButtonsPerRow;
    for (std::size_t i = 0; i < buttons().size(); ++i) {
        const int row = static_cast<int>(i) / kButtonsPerRow;
        const int col = static_cast<int>(i) % kButtonsPerRow;
        engine::Vec2 at{col * width + 3, kButtonsY - row * kButtonsStep};
        addChild(box(at, {width - 6, kButtonHeight}, kButtonBack, buttons()[i].label, 22), 1,
                 kFirstButtonTag + static_cast<int>(i));
    }
    for (int line = 0; line < 3; ++line) {
        const engine::Vec2 at{kScreenWidth / 2, kHelpY - line * kHelpStep};
        if (engine::Ref<engine::Label> help = text(kSmallText, at, 0.5f))
            help->setString(kHelp[line]);
    }
}

// [SECTION] what the actions do

void EditorLayer::edited(bool changed, const std::string& refused) {
    if (!changed) {
        say("not done: " + refused);
        return;
    }
    say(isDirty(session().edit) ? "changed (not saved)" : "as saved");
    showAll();
}

void EditorLayer::paintAtCursor(int kind) {
    PackEdit& edit = session().edit;
    edited(paintCell(edit, edit.cursor, kind), "the cell holds it already");
}

void EditorLayer::pickKind(int kind) {
    session().kind = kind;
    showPalette();
}

// Between a colour and its liquid, so the keys reach all seven liquids.
void EditorLayer::toggleLiquid() {
    const int kind = session().kind;
    if (kind >= 0 && kind < 7) pickKind(kind + 12);
    if (kind >= 12 && kind <= 18) pickKind(kind - 12);
}

bool EditorLayer::save() {
    EditorSession& s = session();
    const PackSave saved = savePackFolder(s.folder, s.edit.now.levels);
    engine::log("editor: [%s] %s", s.folder.c_str(), saved.message.c_str());
    if (saved.saved) markSaved(s.edit);
    say(saved.message);
    showTexts();
    return saved.saved;
}

void EditorLayer::tryLevel() {
    PackTrial* trial = ui::services().find<PackTrial>();
    if (!trial) {
        say("trying a level is not available here");
        return;
    }
    if (!save()) return;
    EditorSession& s = session();
    const int number = s.edit.now.level + 1;
    if (const std::string problem = trial->playFromFolder(s.folder, number); !problem.empty()) {
        say(problem);
        return;
    }
    engine::log("editor: [%s] trying level %d", s.folder.c_str(), number);
    ui::setPlayOrigin(ui::PlayOrigin::Editor);
    ui::goTo(ui::Screen::Game, number);
}

void EditorLayer::checkLevel() {
    LevelChecker* checker = ui::services().find<LevelChecker>();
    if (!checker) {
        say("checking is not available here");
        return;
    }
    if (!save()) return;
    EditorSession& s = session();
    s.checking = shownLevel(s.edit);
    checker->start(s.folder, s.edit.now.level + 1);
    say("checking level " + std::to_string(s.edit.now.level + 1));
}

void EditorLayer::update(float) {
    EditorSession& s = session();
    LevelChecker* checker = ui::services().find<LevelChecker>();
    if (!checker || !s.checking) return;
    if (std::optional<LevelCheckSummary> summary = checker->poll()) {
        s.checks[*s.checking] = *summary;
        s.checking.reset();
        say("check done");
        showAll();
    } else if (checker->running()) {
        const std::string words =
            "checking: " + std::to_string(static_cast<int>(checker->progress() * 100)) + "%";
        if (words != m_status) say(words);
    }
}

void EditorLayer::leave() {
    if (LevelChecker* checker = ui::services().find<LevelChecker>()) checker->cancel();
    engine::log("editor: [%s] leaving", session().folder.c_str());
    engine::Director::instance().end();
}

void EditorLayer::ask() {
    engine::Ref<engine::LayerColor> dim = engine::LayerColor::create({0, 0, 0, 170});
    const engine::Size size{560, 250};
    const engine::Vec2 corner{(kScreenWidth - size.width) / 2, 560};
    dim->addChild(box(corner, size, kBackdrop, "", kTextSize));
    if (engine::Ref<engine::Label> words =
            engine::Label::create("Save the changes before leaving?", "Arial", kTextSize + 4)) {
        words->setPosition(kScreenWidth / 2, corner.y + 180);
        dim->addChild(words);
    }
    const char* labels[] = {"Save (S)", "Discard (D)", "Cancel (Esc)"};
    for (int i = 0; i < 3; ++i) {
        dim->addChild(
            box({corner.x + 20 + i * 176.0f, corner.y + 40}, {164, 60}, kButtonBack, labels[i], 22),
            1, kQuestionSaveTag + i);
    }
    addChild(dim, 10, kQuestionTag);
    m_pQuestion = dim;
    say("not saved: save, discard or cancel?");
}

void EditorLayer::answer(int tag) {
    m_pQuestion->removeFromParent();
    m_pQuestion = nullptr;
    if (tag == kQuestionCancelTag) {
        say("still editing");
    } else if (tag == kQuestionDiscardTag || save()) {
        leave();
    }
}

// [SECTION] input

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
    if (m_pQuestion) {
        if (event.key == engine::Key::S) answer(kQuestionSaveTag);
        if (event.key == engine::Key::D) answer(kQuestionDiscardTag);
        if (event.key == engine::Key::C) answer(kQuestionCancelTag);
        return true;  // nothing else is edited while the question is open
    }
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
    if (key >= Key::Num1 && key <= Key::Num7) {
        pickKind(static_cast<int>(key) - static_cast<int>(Key::Num1));
        return true;
    }
    // Buttons by place; the digits and the letters above pick and edit.
    const auto press = [this](int button) {
        buttons()[static_cast<std::size_t>(button)].act(*this);
        return true;
    };
    switch (key) {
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
            moveCursor(edit, (key == Key::Down) - (key == Key::Up),
                       (key == Key::Right) - (key == Key::Left));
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
    cell.row += m_firstRow;
    PackEdit& edit = session().edit;
    if (cell.row < 0 || cell.row >= static_cast<int>(shownLevel(edit).size())) return false;
    if (cell == m_lastPainted) return true;
    m_lastPainted = cell;
    edit.cursor = cell;
    if (m_erasing ? eraseCell(edit, cell) : paintCell(edit, cell, session().kind)) {
        say("changed (not saved)");
        showAll();
    } else {
        showBoard();
    }
    return true;
}

bool EditorLayer::pressAt(engine::Vec2 point) {
    if (m_pQuestion) {
        for (int tag : {kQuestionSaveTag, kQuestionDiscardTag, kQuestionCancelTag}) {
            if (inside(*m_pQuestion->getChildByTag(tag), point)) {
                answer(tag);
                return true;
            }
        }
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
            pickKind(kPaintKinds[i]);
            return true;
        }
    }
    for (std::size_t i = 0; i < m_listLevels.size(); ++i) {
        const engine::Node* entry = m_pList->getChildByTag(kFirstListTag + static_cast<int>(i));
        if (entry && inside(*entry, point)) {
            edited(showLevel(session().edit, m_listLevels[i]), "no such level");
            return true;
        }
    }
    return false;
}

bool EditorLayer::onTouchBegan(engine::Touch& touch) {
    const engine::Vec2 point = touch.getLocation();
    if (!m_pQuestion && point.y <= kGridTop && point.y >= kGridBottom) {
        m_stroke = true;
        m_erasing = touch.isSecondary();
        m_lastPainted = {-1, -1};
        beginStroke(session().edit);
        paintUnder(point);
        return true;
    }
    // The right button only erases.
    return !touch.isSecondary() && pressAt(point);
}

void EditorLayer::onTouchMoved(engine::Touch& touch) {
    if (m_stroke) paintUnder(touch.getLocation());
}

void EditorLayer::onTouchEnded(engine::Touch&) {
    if (!m_stroke) return;
    m_stroke = false;
    endStroke(session().edit);
}

void EditorLayer::onTouchCancelled(engine::Touch& touch) {
    onTouchEnded(touch);
}

// [SECTION] drawing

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

// The levels around the one shown: its number and rows, "!" for a level with problems, "x" for
// one the perfect bot never won at its last check.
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
        if (!editedLevelProblems(grid).empty()) words += " !";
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
    const std::vector<std::string> problems = editedLevelProblems(shownLevel(s.edit));
    std::string words;
    for (const std::string& p : problems) words += (words.empty() ? "" : "; ") + p;
    m_pProblems->setString(words);
    const auto check = s.checks.find(shownLevel(s.edit));
    m_pCheck->setString(check != s.checks.end() ? checkWords(check->second) : "");
}

void EditorLayer::say(const std::string& words) {
    m_status = words;
    m_pStatus->setString(words);
}

}  // namespace editor
