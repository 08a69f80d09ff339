// The title of a level pack: the pack's name and author on a plate above the game's, and an Edit
// button (reached by keys as well) that opens the level editor, or leaves the player on the title
// in a build without one; the game's own title has neither.
#include <gtest/gtest.h>

#include "engine/media/Label.h"
#include "game/StandInEditor.h"
#include "game/play/PlayFieldFixture.h"
#include "shell/LoadingLayer.h"
#include "shell/MainCoverLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/LevelSet.h"
#include "ui/NamePlate.h"

namespace {

class PackTitleTest : public playtest::PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        shell::registerScreens();
        LoadingLayer::isHaveSaveFile();
    }
    MainCoverLayer* enter() {
        engine::Ref<engine::Scene> scene = ui::screens().make(ui::Screen::Title);
        director().replaceScene(scene);
        step();
        return dynamic_cast<MainCoverLayer*>(scene->getChildren()[0].get());
    }
    static engine::MenuItem* editButton(const MainCoverLayer& title) {
        engine::Node* menu = title.getChildByTag(MainCoverLayer::kButtonMenuTag);
        return dynamic_cast<engine::MenuItem*>(menu->getChildByTag(MainCoverLayer::kEditTag));
    }
    static std::string plateWords(const MainCoverLayer& title) {
        engine::Node* plate = title.getChildByTag(MainCoverLayer::kPackNameTag);
        auto* words =
            plate ? dynamic_cast<engine::Label*>(plate->getChildByTag(ui::kNamePlateWordsTag))
                  : nullptr;
        return words ? words->getString() : "";
    }
    void tapNode(const engine::Node& node) {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 at = node.convertToWorldSpace({size.width / 2, size.height / 2});
        director().queueTouch(engine::TouchPhase::Began, at);
        director().queueTouch(engine::TouchPhase::Ended, at);
        step(2);
    }
};

TEST_F(PackTitleTest, APacksTitleShowsItsNameAndAuthorAndEditOpensTheEditor) {
    ui::setLevelSet({.count = 5, .name = "Woods of Wren", .author = "Ada", .pack = true});
    standins::EditorVisits editor;
    standins::registerEditor(editor);
    MainCoverLayer* title = enter();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(plateWords(*title), "Woods of Wren\nby Ada");
    engine::MenuItem* edit = editButton(*title);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    tapNode(*edit);
    step();
    EXPECT_EQ(editor.count(), 1);
    EXPECT_EQ(director().getRunningScene(), editor.last);
}

TEST_F(PackTitleTest, APackWithoutAnAuthorShowsItsNameAlone) {
    ui::setLevelSet({.count = 1, .name = "Brambles", .author = "", .pack = true});
    MainCoverLayer* title = enter();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(plateWords(*title), "Brambles");
}

// An editor that cannot be made: the registry says so once and the title stays.
TEST_F(PackTitleTest, WithoutAnEditorEditLeavesThePlayerOnTheTitle) {
    ui::screens().add(ui::Screen::Editor, [](int) { return engine::Ref<engine::Scene>(); });
    ui::setLevelSet({.count = 5, .name = "Woods of Wren", .author = "Ada", .pack = true});
    MainCoverLayer* title = enter();
    ASSERT_NE(title, nullptr);
    engine::Scene* shown = director().getRunningScene();
    tapNode(*editButton(*title));
    step();
    EXPECT_EQ(director().getRunningScene(), shown);
    EXPECT_EQ(logCount("screens: [editor 0] could not be made"), 1);
}

// Tab walks the title's buttons from Play; the Edit button is among them and Return presses it.
TEST_F(PackTitleTest, TheKeysReachEditToo) {
    ui::setLevelSet({.count = 5, .name = "Woods of Wren", .author = "Ada", .pack = true});
    standins::EditorVisits editor;
    standins::registerEditor(editor);
    MainCoverLayer* title = enter();
    ASSERT_NE(title, nullptr);
    engine::MenuItem* edit = editButton(*title);
    for (int i = 0; i < 12 && title->focusedButton() != edit; ++i) {
        director().queueKey({engine::Key::Tab});
        step();
    }
    ASSERT_EQ(title->focusedButton(), edit);
    director().queueKey({engine::Key::Return});
    step(3);
    EXPECT_EQ(editor.count(), 1);
}

TEST_F(PackTitleTest, TheGamesOwnTitleHasNoPackNameAndNoEdit) {
    MainCoverLayer* title = enter();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getChildByTag(MainCoverLayer::kPackNameTag), nullptr);
    EXPECT_EQ(editButton(*title), nullptr);
}

}  // namespace
