// The editor screen in the running game, with the real pictures and every registered screen:
// the background check through a checker the test provides, the right mouse button, and the
// screen made again after a trial coming back on the same pack, level and history.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "editor/EditorLayer.h"
#include "editor/EditorSession.h"
#include "editor/LevelChecker.h"
#include "editor/PackFolder.h"
#include "engine/scene/Sprite.h"
#include "game/play/PlayFieldFixture.h"
#include "play/rules/GridGeometry.h"
#include "play/rules/LevelFileWriter.h"
#include "play/scene/BubbleLayer.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "shell/LoadingLayer.h"
#include "shell/MainCoverLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/LevelSet.h"
#include "ui/PlayOrigin.h"
#include "ui/Services.h"

namespace {

namespace fs = std::filesystem;

// A check the test ends when it likes.
class HeldChecker : public editor::LevelChecker {
  public:
    void start(const std::string& folder, int level) override {
        startedOn = folder;
        startedLevel = level;
        running_ = true;
    }
    std::optional<editor::LevelCheckSummary> poll() override {
        if (!running_ || !result) return std::nullopt;
        running_ = false;
        return std::exchange(result, std::nullopt);
    }
    double progress() const override { return running_ ? done : 0; }
    bool running() const override { return running_; }
    void cancel() override { running_ = false; }

    std::string startedOn;
    int startedLevel = 0;
    double done = 0;
    std::optional<editor::LevelCheckSummary> result;

  private:
    bool running_ = false;
};

class EditorScreen : public playtest::PlayFieldTest {
  protected:
    testsupport::TempDir dir;
    fs::path pack;
    editor::EditorLayer* layer = nullptr;

    void SetUp() override {
        PlayFieldTest::SetUp();
        shell::registerScreens();
        pack = dir.path() / "pack";
    }
    void open(const std::vector<LevelGrid>& levels) {
        ASSERT_EQ(editor::openPackFolder(pack.string()).error, "");
        if (!levels.empty()) {
            ASSERT_TRUE(editor::savePackFolder(pack.string(), levels).saved);
        }
        ASSERT_EQ(editor::startEditorSession(pack.string()), "");
        reopen();
    }
    void reopen() {
        ASSERT_TRUE(ui::goTo(ui::Screen::Editor));
        step(2);
        engine::Scene* scene = director().getRunningScene();
        ASSERT_NE(scene, nullptr);
        layer = dynamic_cast<editor::EditorLayer*>(
            scene->getChildByTag(editor::EditorLayer::kLayerTag));
        ASSERT_NE(layer, nullptr);
    }
    static void key(engine::Key k, bool ctrl = false) {
        engine::KeyEvent event{k, true};
        event.ctrl = ctrl;
        director().queueKey(event);
        step();
        event.down = false;
        director().queueKey(event);
        step();
    }
    static engine::Vec2 cell(int row, int col) { return getPosByRowAndCol(row, col, 1175); }
    // The words on the screen's labels, joined.
    std::string shown() const {
        std::string words;
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
            if (auto* label = dynamic_cast<const engine::Label*>(&node))
                words += label->getString() + "\n";
            for (const auto& child : node.getChildren()) walk(*child);
        };
        walk(*layer);
        return words;
    }
    // The lines of words on the screen itself (not those inside its buttons) that reach past
    // the screen's left or right edge.
    std::string linesOutside() const {
        std::string out;
        for (const auto& child : layer->getChildren()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            if (!label) continue;
            const engine::Rect box = label->getBoundingBox();
            if (box.origin.x < 0 || box.origin.x + box.size.width > 720)
                out += label->getString() + "\n";
        }
        return out;
    }
    static LevelGrid row0(std::vector<int> cells, int rows = 3) {
        LevelGrid level(static_cast<std::size_t>(rows), std::vector<int>(10, -1));
        cells.resize(10, -1);
        level[0] = cells;
        return level;
    }
};

TEST_F(EditorScreen, TheRightButtonErasesAWholeStroke) {
    open({row0({1, 2, 3, 4, 5})});
    director().queueTouch(engine::TouchPhase::Began, cell(0, 1), true);
    step();
    for (int col = 2; col <= 3; ++col) {
        director().queueTouch(engine::TouchPhase::Moved, cell(0, col));
        step();
    }
    director().queueTouch(engine::TouchPhase::Ended, cell(0, 3));
    step();
    editor::PackEdit& edit = editor::editorSession()->edit;
    EXPECT_EQ(edit.now.levels[0], row0({1, -1, -1, -1, 5}));
    EXPECT_EQ(edit.undo.size(), 1u);
    key(engine::Key::Z, true);
    EXPECT_EQ(edit.now.levels[0], row0({1, 2, 3, 4, 5}));
}

TEST_F(EditorScreen, ALevelLongerThanTheGridScrollsWithTheCursor) {
    open({row0({1}, 15)});
    for (int i = 0; i < 14; ++i) key(engine::Key::Down);
    EXPECT_NE(shown().find("pack: level 1 of 1, rows 3-14 of 15"), std::string::npos) << shown();
    // The grid's lowest row shown is the level's last.
    director().queueTouch(engine::TouchPhase::Began, cell(11, 2));
    step();
    director().queueTouch(engine::TouchPhase::Ended, cell(11, 2));
    step();
    EXPECT_EQ(editor::editorSession()->edit.now.levels[0][14][2], 0);
}

TEST_F(EditorScreen, CheckingSaysItIsNotAvailableWithoutAChecker) {
    open({row0({1})});
    key(engine::Key::F6);
    EXPECT_EQ(layer->status(), "checking is not available here");
}

TEST_F(EditorScreen, TheCheckRunsWhileTheEditorStaysLiveAndMarksAnUnwinnableLevel) {
    auto checker = std::make_shared<HeldChecker>();
    ui::services().provide<editor::LevelChecker>(checker);
    open({row0({1}), row0({2, 2})});
    key(engine::Key::PageDown);
    key(engine::Key::F6);
    EXPECT_EQ(checker->startedOn, pack.string());
    EXPECT_EQ(checker->startedLevel, 2);
    checker->done = 0.25;
    step();
    EXPECT_EQ(layer->status(), "checking: 25%");
    // Still editing meanwhile: a paint on the first level lands.
    key(engine::Key::PageUp);
    key(engine::Key::Num3);
    key(engine::Key::Right);
    key(engine::Key::Space);
    EXPECT_EQ(editor::editorSession()->edit.now.levels[0], row0({1, 2}));
    checker->result = editor::LevelCheckSummary{16, 5, 0.14, 0.56, 38, 0, "far harder", ""};
    step();
    EXPECT_EQ(layer->status(), "check done");
    EXPECT_NE(shown().find("2: 3r ? x"), std::string::npos) << shown();
    key(engine::Key::PageDown);
    EXPECT_NE(shown().find("check [NEVER WON]: wins 5 of 16 (14-56 %), median 38 shots, perfect "
                           "bot 0/16, far harder"),
              std::string::npos)
        << shown();
    // A change to the level drops its result: it is another level now.
    key(engine::Key::Num5);
    key(engine::Key::Space);
    EXPECT_EQ(shown().find("2: 3r ? x"), std::string::npos) << shown();
}

TEST_F(EditorScreen, AProblemOfTheLevelIsShownAndMarkedInTheList) {
    // A value the game does not know, as a pack written by hand may hold.
    ASSERT_EQ(editor::openPackFolder(pack.string()).error, "");
    std::ofstream(pack / "level_(1).plist") << levelFileText(row0({1}));
    std::ofstream(pack / "level_(2).plist") << levelFileText(row0({42}));
    // 9 is the bomb shot's number in the bubble table, which no level file may place.
    std::ofstream(pack / "level_(3).plist") << levelFileText(row0({9}));
    open({});
    // Three rows hang above the top bar's edge when a level starts: the game plays it, warned.
    EXPECT_NE(shown().find("warning: starts mostly hidden under the top bar"), std::string::npos)
        << shown();
    // The warning is longer than a line of the screen: it is drawn smaller, not cut off.
    EXPECT_EQ(linesOutside(), "");
    EXPECT_NE(shown().find("1: 3r ?"), std::string::npos) << shown();
    key(engine::Key::PageDown);
    EXPECT_NE(shown().find("arry0.arr0: unknown cell value 42 "), std::string::npos) << shown();
    EXPECT_NE(shown().find("2: 3r !"), std::string::npos) << shown();
    key(engine::Key::Delete);
    EXPECT_NE(shown().find("it places no bubble"), std::string::npos) << shown();
    key(engine::Key::PageDown);
    EXPECT_NE(shown().find("arry0.arr0: unknown cell value 9 "), std::string::npos) << shown();
    const engine::Node* board = layer->getChildByTag(editor::EditorLayer::kBoardTag);
    ASSERT_NE(board, nullptr);
    int bubbles = 0;
    for (const auto& cell : board->getChildren())
        bubbles += dynamic_cast<const engine::Sprite*>(cell.get()) != nullptr;
    EXPECT_EQ(bubbles, 0) << "an unknown value is drawn as one, not as the bomb";
}

TEST_F(EditorScreen, ATrialGoesToTheBoardAndTheEditorComesBackAsItWasLeft) {
    open({row0({1, 1, 2}), row0({3, 3, 3})});
    key(engine::Key::PageDown);
    key(engine::Key::Num5);
    key(engine::Key::Space);
    key(engine::Key::F5);
    step(3);
    EXPECT_EQ(ui::playOrigin(), ui::PlayOrigin::Editor);
    EXPECT_EQ(curLevel, 1);  // the board of level 2
    EXPECT_EQ(dynamic_cast<editor::EditorLayer*>(
                  director().getRunningScene()->getChildByTag(editor::EditorLayer::kLayerTag)),
              nullptr);
    reopen();
    const editor::PackEdit& edit = editor::editorSession()->edit;
    EXPECT_EQ(edit.now.level, 1);
    EXPECT_FALSE(editor::isDirty(edit));  // saved before it was tried
    key(engine::Key::Z, true);
    EXPECT_EQ(edit.now.levels[1], row0({3, 3, 3}));
    // Tried again, the board is the level as it is saved now.
    key(engine::Key::Num7);
    key(engine::Key::Space);
    key(engine::Key::F5);
    step(3);
    auto* game = dynamic_cast<GameScene*>(director().getRunningScene()->getChildren()[0].get());
    ASSERT_NE(game, nullptr);
    const BoardCells& cells = game->getBubbleLayer()->getBoardCells();
    EXPECT_EQ(cells.kindAt(0, 0), BUBBLE_GREY);
    EXPECT_EQ(cells.kindAt(0, 1), BUBBLE_RED);
    EXPECT_EQ(cells.occupiedCount(), 3);
}

// The title of a pack played with --levels, the pack being `pack`.
class PackTitleEditor : public EditorScreen {
  protected:
    void SetUp() override {
        EditorScreen::SetUp();
        LoadingLayer::isHaveSaveFile();
        ASSERT_EQ(editor::openPackFolder(pack.string()).error, "");
        ASSERT_TRUE(editor::savePackFolder(pack.string(), {row0({1, 1}), row0({2, 2})}).saved);
        ui::setLevelSet(
            {.count = 2, .name = "pack", .author = "", .pack = true, .folder = pack.string()});
    }
    MainCoverLayer* title() const {
        engine::Scene* scene = director().getRunningScene();
        return scene ? dynamic_cast<MainCoverLayer*>(scene->getChildren()[0].get()) : nullptr;
    }
    // Edit on the title, as a tap on the button does.
    void edit() {
        ASSERT_NE(title(), nullptr);
        engine::Node* menu = title()->getChildByTag(MainCoverLayer::kButtonMenuTag);
        auto* button =
            dynamic_cast<engine::MenuItem*>(menu->getChildByTag(MainCoverLayer::kEditTag));
        ASSERT_NE(button, nullptr);
        button->activate();
        step(2);
        layer = dynamic_cast<editor::EditorLayer*>(
            director().getRunningScene()->getChildByTag(editor::EditorLayer::kLayerTag));
        ASSERT_NE(layer, nullptr);
    }
    void back() {
        director().queueBackKey();
        step(3);
    }
};

TEST_F(PackTitleEditor, EditOpensThePackPlayedAndLeavingGoesBackToItsTitle) {
    ASSERT_TRUE(ui::goTo(ui::Screen::Title));
    step(2);
    edit();
    ASSERT_NE(editor::editorSession(), nullptr);
    EXPECT_EQ(editor::editorSession()->folder, pack.string());
    EXPECT_NE(shown().find("pack: level 1 of 2"), std::string::npos) << shown();
    EXPECT_EQ(editor::editorSession()->edit.now.levels[1], row0({2, 2}));

    // A change discarded on leaving is gone when the title opens the editor again.
    key(engine::Key::Num5);
    key(engine::Key::Space);
    back();
    ASSERT_TRUE(layer->asking());
    key(engine::Key::D);
    step(2);
    ASSERT_NE(title(), nullptr) << "the game goes on, on the pack's title";
    EXPECT_FALSE(director().hasEnded());
    edit();
    EXPECT_EQ(editor::editorSession()->edit.now.levels[0], row0({1, 1}));
    EXPECT_FALSE(editor::isDirty(editor::editorSession()->edit));
    back();
    EXPECT_NE(title(), nullptr);
}

// What the level set holds after a save, by what was saved and which pack is played.
struct SaveCase {
    const char* name;
    bool packPlayed;   // the level set is the pack being edited (else the game's own)
    const char* keys;  // N adds a level after the one shown, X removes it
    int countAfter;
};

class SaveFollows : public PackTitleEditor, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFollows, ASaveThatChangesTheLevelsChangesThePackPlayed) {
    const SaveCase& c = GetParam();
    if (!c.packPlayed) ui::setLevelSet(ui::gameLevels());
    ASSERT_EQ(editor::startEditorSession(pack.string(), c.packPlayed), "");
    reopen();
    for (const char* k = c.keys; *k; ++k) {
        key(*k == 'N' ? engine::Key::N : engine::Key::X);
        key(engine::Key::Num3);
        key(engine::Key::Space);
    }
    key(engine::Key::S, true);
    EXPECT_FALSE(editor::isDirty(editor::editorSession()->edit)) << layer->status();
    EXPECT_EQ(ui::levelSet().count, c.countAfter);
    EXPECT_EQ(ui::levelSet().pack, c.packPlayed);
}

const SaveCase kSaves[] = {
    {"two_levels_added", true, "NN", 4},
    {"one_removed", true, "X", 1},
    {"the_games_own_levels_stay", false, "N", 110},
};
INSTANTIATE_TEST_SUITE_P(Saves, SaveFollows, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// A trial's end names the level tried: the editor made again shows it, whichever it showed.
TEST_F(EditorScreen, TheEndOfATrialShowsTheLevelItNames) {
    open({row0({1}), row0({2}), row0({3})});
    ASSERT_TRUE(ui::backToEditor(3));
    step(2);
    EXPECT_EQ(editor::editorSession()->edit.now.level, 2);
    ASSERT_TRUE(ui::backToEditor(1));
    step(2);
    EXPECT_EQ(editor::editorSession()->edit.now.level, 0);
    layer = dynamic_cast<editor::EditorLayer*>(
        director().getRunningScene()->getChildByTag(editor::EditorLayer::kLayerTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_NE(shown().find("pack: level 1 of 3"), std::string::npos) << shown();
}

}  // namespace
