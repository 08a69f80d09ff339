// The level editor's screen.
#include "editor/EditorLayer.h"

#include <optional>
#include <utility>

#include "editor/EditorLayout.h"
#include "editor/LevelCheckText.h"
#include "editor/LevelChecker.h"
#include "editor/PackFolder.h"
#include "editor/PackTrial.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "ui/LevelSet.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenChange.h"
#include "ui/Services.h"

namespace editor {

// A coloured rectangle with its words centred. If the label cannot be created, the bare rectangle
// is returned, so callers always get a box to place and tag.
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

namespace {

// These lines are plain words: a key changed in EditorInput.cpp must be changed here by hand.
// addStatics draws exactly three of them.
const char* const kHelp[] = {
    "Arrows cursor   1-7 colour  8 gold  9 crystal  0 stone  E empty  L liquid",
    "Space paint  Delete erase  Ctrl+Z undo  Ctrl+Y redo  Ctrl+S save  = - row",
    "N new  C copy  X remove  [ ] move  PgUp PgDn level  F5 try  F6 check  Esc back"};

// The session the screen shows. The title of a pack played as a game asks with no level: its
// pack is read again from its folder, so what was discarded there last time is gone. A level
// number comes from a trial's end, and the editor's own run (--edit) has its session already.
void openSessionFor(int levelNumber) {
    const ui::LevelSet& played = ui::levelSet();
    const EditorSession* open = editorSession();
    // A session opened with backToTitle false is kept as it is, so its unsaved edits survive.
    if (levelNumber == 0 && played.pack && !played.folder.empty() && (!open || open->backToTitle)) {
        // An empty string means the pack opened. After a failure the session is forgotten, so
        // create() finds none and scene() returns null instead of showing an old pack.
        if (const std::string problem = startEditorSession(played.folder, true); !problem.empty()) {
            engine::log("editor: [%s] %s", played.folder.c_str(), problem.c_str());
            forgetEditorSession();
        }
    }
    // Callers count levels from 1 and the pack from 0, so 5 shows index 4. With 0 the session
    // keeps its own level.
    if (EditorSession* session = editorSession(); session && levelNumber > 0)
        showLevel(session->edit, levelNumber - 1);
}

// A save that adds or removes levels changes the pack being played, when it is this one: its
// map, its stars and its end follow the levels it holds now.
void followInLevelSet(const std::string& folder, int count) {
    if (!ui::playsFolder(ui::levelSet(), folder)) return;
    // Works on a copy so that only the count changes and the set's other fields are handed back as
    // they were.
    ui::LevelSet levels = ui::levelSet();
    levels.count = count;
    ui::setLevelSet(std::move(levels));
}

}  // namespace

// An entry's index does three jobs: it gives the button's spot on the screen, its tag, and the
// number editKey presses. The table is built once and shared, so each action takes the layer as an
// argument rather than capturing one.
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
             // On the first level this asks for index -1 and relies on showLevel to refuse it;
             // edited() then says why.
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

// The session has to be settled before create(), which refuses to build a screen without one.
// Returns null when there is no session or the layer fails to set itself up.
engine::Ref<engine::Scene> EditorLayer::scene(int levelNumber) {
    openSessionFor(levelNumber);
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

// Builds the nodes first and fills them last: say() writes to m_pStatus, and showAll() draws into
// the board, palette, list and labels made above.
bool EditorLayer::init() {
    addChild(engine::LayerColor::create(kBackdrop), -1);
    m_pBoard = engine::Node::create();
    addChild(m_pBoard, 0, kBoardTag);
    m_pPalette = engine::Node::create();
    addChild(m_pPalette);
    m_pList = engine::Node::create();
    addChild(m_pList);
    m_pTitle = text(kTextSize, {kLineMargin, kTitleY}, 0);
    m_pStatus = text(kTextSize, {kLineMargin, kStatusY}, 0);
    m_pProblems = text(kSmallText + 2, {kLineMargin, kProblemsY}, 0);
    m_pCheck = text(kSmallText + 2, {kLineMargin, kCheckY}, 0);
    // Later code uses these four labels without testing them, so the screen is not opened if one
    // is missing.
    if (!m_pTitle || !m_pStatus || !m_pProblems || !m_pCheck) return false;
    m_pProblems->setColor(kProblemInk);
    addStatics();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    scheduleUpdate();
    const EditorSession& s = session();
    // The first note of the session, if there is one, takes the place of the greeting. showAll()
    // leaves the status line alone, so the words stay.
    say(s.notes.empty() ? "editing " + s.folder : s.notes.front());
    showAll();
    return true;
}

// Makes an empty line whose words are set later. An anchorX of 0 starts the line at the point and
// 0.5 centres it there. On failure nothing is added and the result is null.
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
        // Fills the rows from left to right: with 7 buttons to a row, index 9 would land in row 1,
        // column 2.
        const int row = static_cast<int>(i) / kButtonsPerRow;
        const int col = static_cast<int>(i) % kButtonsPerRow;
        engine::Vec2 at{col * width + 3, kButtonsY - row * kButtonsStep};
        // pressAt finds the button again by this tag, so tag and index must stay in step.
        addChild(box(at, {width - 6, kButtonHeight}, kButtonBack, buttons()[i].label, 22), 1,
                 kFirstButtonTag + static_cast<int>(i));
    }
    for (int line = 0; line < 3; ++line) {
        const engine::Vec2 at{kScreenWidth / 2, kHelpY - line * kHelpStep};
        // A help line that cannot be made is skipped, unlike the labels init() insists on.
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
    // An undo can bring the pack back to its saved state, so the words follow isDirty rather than
    // the fact of a change.
    say(isDirty(session().edit) ? "changed (not saved)" : "as saved");
    showAll();
}

void EditorLayer::paintAtCursor(int kind) {
    PackEdit& edit = session().edit;
    edited(paintCell(edit, edit.cursor, kind), "the cell holds it already");
}

void EditorLayer::pickKind(int kind) {
    // The kind lives in the session, not in the layer, so a new editor screen on the same session
    // keeps the choice.
    session().kind = kind;
    showPalette();
}

// Between a colour and its liquid, so the keys reach all seven liquids.
void EditorLayer::toggleLiquid() {
    // Kinds 0 to 6 pair with 12 to 18, so 3 becomes 15 and then 3 again. Both tests read this
    // copy, so the first pick is not undone by the second. Other kinds are left alone.
    const int kind = session().kind;
    if (kind >= 0 && kind < 7) pickKind(kind + 12);
    if (kind >= 12 && kind <= 18) pickKind(kind - 12);
}

// Only a successful write marks the pack as saved and updates the played set. After a failure the
// edits stay unsaved and the result is false, which stops a trial, a check or leaving.
bool EditorLayer::save() {
    EditorSession& s = session();
    const PackSave saved = savePackFolder(s.folder, s.edit.now.levels);
    engine::log("editor: [%s] %s", s.folder.c_str(), saved.message.c_str());
    if (saved.saved) {
        markSaved(s.edit);
        followInLevelSet(s.folder, static_cast<int>(s.edit.now.levels.size()));
    }
    say(saved.message);
    // Brings the title's "(not saved)" mark up to date.
    showTexts();
    return saved.saved;
}

void EditorLayer::tryLevel() {
    PackTrial* trial = ui::services().find<PackTrial>();
    if (!trial) {
        say("trying a level is not available here");
        return;
    }
    // The trial is given a folder and a level number, not the grid being edited, so the edits have
    // to be on disk first.
    if (!save()) return;
    EditorSession& s = session();
    const int number = s.edit.now.level + 1;
    // The result is the reason the level cannot be played, and an empty one means it can. The play
    // origin and the screen change only after that.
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
    // Keeps a copy of the grid as it was sent, because editing may go on during the check. The
    // result is stored under this grid, so a level changed since then shows no result, and undoing
    // back to it shows the result again.
    s.checking = shownLevel(s.edit);
    checker->start(s.folder, s.edit.now.level + 1);
    say("checking level " + std::to_string(s.edit.now.level + 1));
}

// Runs each frame but does nothing unless a check was started from this session. It either takes
// in the finished summary or shows the progress.
void EditorLayer::update(float) {
    EditorSession& s = session();
    LevelChecker* checker = ui::services().find<LevelChecker>();
    if (!checker || !s.checking) return;
    if (std::optional<LevelCheckSummary> summary = checker->poll()) {
        // Must come before the reset, which clears the grid used as the key here.
        s.checks[*s.checking] = *summary;
        s.checking.reset();
        engine::log("editor: [%s] checked: %s", s.folder.c_str(), levelCheckText(*summary).c_str());
        say("check done");
        showAll();
    } else if (checker->running()) {
        // The fraction is cut to whole percent: 0.427 gives "42%".
        const std::string words =
            "checking: " + std::to_string(static_cast<int>(checker->progress() * 100)) + "%";
        // Skips the label when the percentage has not moved since the last frame.
        if (words != m_status) say(words);
    }
}

void EditorLayer::leave() {
    // Cancelled first, so the check does not go on once the editor is left.
    if (LevelChecker* checker = ui::services().find<LevelChecker>()) checker->cancel();
    engine::log("editor: [%s] leaving", session().folder.c_str());
    if (session().backToTitle) {
        ui::goTo(ui::Screen::Title);
    } else {
        // A session that did not come from the title has no screen to return to, so the run ends.
        engine::Director::instance().end();
    }
}

// Lays a dim sheet with the question over the editor. m_pQuestion is what the input code tests to
// block everything else, so it stays set until answer() clears it.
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
        // The buttons are children of the sheet itself, where pressAt looks them up. The save,
        // discard and cancel tags must be consecutive and in that order. Steps of 176 put them at
        // 20, 196 and 372, so the last ends at 536 within the 560 box.
        dim->addChild(
            box({corner.x + 20 + i * 176.0f, corner.y + 40}, {164, 60}, kButtonBack, labels[i], 22),
            1, kQuestionSaveTag + i);
    }
    // Order 10 puts the question above the rest, which uses 2 at most.
    addChild(dim, 10, kQuestionTag);
    m_pQuestion = dim;
    say("not saved: save, discard or cancel?");
}

// Needs an open question. It is removed before anything else, so the editor is usable again if it
// stays open.
void EditorLayer::answer(int tag) {
    m_pQuestion->removeFromParent();
    m_pQuestion = nullptr;
    if (tag == kQuestionCancelTag) {
        say("still editing");
    } else if (tag == kQuestionDiscardTag || save()) {
        leave();
    }
}

}  // namespace editor
