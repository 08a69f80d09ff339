// Going to a screen by name: the registered screen takes the running one's place on the next
// frame, cut or through a fade; one that cannot be made leaves the player where they are.
#include <gtest/gtest.h>

#include <vector>

#include "game/ui/UiFixture.h"
#include "ui/ScreenChange.h"

namespace {

using ui::Screen;

class ScreenChangeTest : public uitest::UiTest {
  protected:
    // A plain scene for `screen`, counting the arguments it was made with.
    engine::Ref<engine::Scene> registerPlain(Screen screen) {
        engine::Ref<engine::Scene> made = engine::Scene::create();
        ui::screens().add(screen, [this, made](int argument) {
            arguments.push_back(argument);
            return made;
        });
        return made;
    }
    std::vector<int> arguments;
};

TEST_F(ScreenChangeTest, ARegisteredScreenReplacesTheRunningOneOnTheNextFrame) {
    engine::Ref<engine::Scene> game = registerPlain(Screen::Game);
    ASSERT_TRUE(ui::goTo(Screen::Game, 17));
    EXPECT_EQ(arguments, std::vector<int>{17});
    EXPECT_EQ(director().getRunningScene(), scene.get());  // a request for the next frame
    step();
    EXPECT_EQ(director().getRunningScene(), game.get());
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(ScreenChangeTest, AFadeRunsBetweenTheScreensAndEndsOnTheNewOne) {
    engine::Ref<engine::Scene> map = registerPlain(Screen::LevelMap);
    ASSERT_TRUE(ui::goTo(Screen::LevelMap, ui::Fade{0.5f}));
    EXPECT_EQ(arguments, std::vector<int>{0});
    step();
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_TRUE(director().getRunningScene()->isTransition());
    step(40);  // past the half second
    EXPECT_EQ(director().getRunningScene(), map.get());
}

TEST_F(ScreenChangeTest, TheLastScreenAskedForInAFrameIsTheOneShown) {
    registerPlain(Screen::Game);
    engine::Ref<engine::Scene> map = registerPlain(Screen::LevelMap);
    ASSERT_TRUE(ui::goTo(Screen::Game, 3));
    ASSERT_TRUE(ui::goTo(Screen::LevelMap));
    step();
    EXPECT_EQ(director().getRunningScene(), map.get());
}

TEST_F(ScreenChangeTest, AScreenThatCannotBeMadeLeavesThePlayerWhereTheyAre) {
    ui::screens().add(Screen::Title, [](int) { return engine::Ref<engine::Scene>(); });
    struct Case {
        Screen screen;
        const char* line;
    };
    for (const Case& c : {Case{Screen::Title, "screens: [title 0] could not be made"},
                          Case{Screen::TreasureBox, "the treasure-box screen is not built"}}) {
        testsupport::LogCapture log;
        bool ran = false;
        EXPECT_FALSE(ui::goTo(c.screen, 0, ui::Fade{0.5f}, [&ran] { ran = true; }));
        EXPECT_FALSE(ran) << c.line;
        EXPECT_EQ(log.lines.size(), 1u) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        step();
        EXPECT_EQ(director().getRunningScene(), scene.get()) << c.line;
        EXPECT_FALSE(director().hasPendingScene());
    }
}

// What must happen only for a screen that exists runs after it is made, before it shows.
TEST_F(ScreenChangeTest, OnceMadeRunsBetweenMakingAndShowing) {
    engine::Ref<engine::Scene> game = registerPlain(Screen::Game);
    std::vector<int> madeBefore;
    bool pending = true;
    ASSERT_TRUE(ui::goTo(Screen::Game, 5, {}, [&] {
        madeBefore = arguments;
        pending = director().hasPendingScene();
    }));
    EXPECT_EQ(madeBefore, std::vector<int>{5});
    EXPECT_FALSE(pending);
    step();
    EXPECT_EQ(director().getRunningScene(), game.get());
}

}  // namespace
