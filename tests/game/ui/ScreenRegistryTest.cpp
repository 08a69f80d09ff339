// Screens and dialogs asked for by name: registered ones are built with their argument, missing
// ones say so and give nothing.
#include <gtest/gtest.h>

#include "engine/scene/Layer.h"
#include "support/TestSupport.h"
#include "ui/ScreenRegistry.h"

namespace {

using ui::Dialog;
using ui::Screen;

// Exercises the screen and dialog registries, with a separate registry built in each test. A maker
// is stored under an enum value with add; make then calls a screen's maker with an int, and open
// calls a dialog's maker with the parent node as well. Both answer null when they have nothing to
// give, so the log text is what tells a screen with no maker from one whose maker returned null.
TEST(ScreenRegistry, BuildsARegisteredScreenWithItsArgument) {
    ui::ScreenRegistry registry;
    int asked = 0;
    registry.add(Screen::Game, [&asked](int level) {
        asked = level;
        return engine::Scene::create();
    });
    EXPECT_NE(registry.make(Screen::Game, 17), nullptr);
    EXPECT_EQ(asked, 17);
}

TEST(ScreenRegistry, AMissingScreenIsLoggedAndGivesNothing) {
    ui::ScreenRegistry registry;
    // Another screen is registered, so the miss below comes from the key asked for and not from an
    // empty registry.
    registry.add(Screen::Game, [](int) { return engine::Scene::create(); });
    testsupport::LogCapture log;
    EXPECT_EQ(registry.make(Screen::LevelMap), nullptr);
    EXPECT_TRUE(log.contains("screens: [level map] the level map screen is not built yet"));
}

TEST(ScreenRegistry, AScreenThatCannotBeMadeIsLogged) {
    ui::ScreenRegistry registry;
    registry.add(Screen::Game, [](int) { return engine::Ref<engine::Scene>(); });
    testsupport::LogCapture log;
    EXPECT_EQ(registry.make(Screen::Game, 999), nullptr);
    EXPECT_TRUE(log.contains("screens: [game 999] could not be made"));
}

TEST(DialogRegistry, OpensARegisteredDialogOverItsParent) {
    ui::DialogRegistry registry;
    registry.add(Dialog::Pause, [](engine::Node& parent, int) {
        engine::Ref<engine::Layer> dialog = engine::Layer::create();
        // The maker attaches the dialog itself; the parent check below rests on this call.
        parent.addChild(dialog);
        return engine::Ref<engine::Node>(dialog);
    });
    engine::Ref<engine::Layer> game = engine::Layer::create();
    engine::Ref<engine::Node> opened = registry.open(Dialog::Pause, *game);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getParent(), game.get());
}

TEST(DialogRegistry, EveryMissingDialogIsLoggedByName) {
    ui::DialogRegistry registry;
    engine::Ref<engine::Layer> game = engine::Layer::create();
    struct Case {
        Dialog dialog;
        const char* line;
    };
    for (const Case& c : {Case{Dialog::Pause, "dialogs: [pause] the pause dialog is not built yet"},
                          Case{Dialog::LevelFailed, "the level-failed dialog is not built yet"},
                          Case{Dialog::LevelComplete, "the level-complete dialog is not built"},
                          Case{Dialog::BoosterBar, "the booster bar dialog is not built yet"}}) {
        // A fresh capture for each case keeps a line logged for an earlier dialog from satisfying
        // this one.
        testsupport::LogCapture log;
        EXPECT_EQ(registry.open(c.dialog, *game), nullptr);
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
    EXPECT_TRUE(game->getChildren().empty());
}

}  // namespace
