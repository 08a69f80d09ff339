// The game's keys and controller buttons, each with what it does.
#include <gtest/gtest.h>

#include "ui/KeyActions.h"

namespace {

using engine::Key;
using ui::KeyAction;

// Checks the lookup from a key to its action and the reverse lookup from an action to its keys,
// both against expectations written out by hand. The tests need no scene and call the functions in
// ui directly. The keyboard bindings are state shared by all callers, so the test that replaces
// them puts the defaults back before it checks its results. The reverse lookup is compared as a
// vector, so the order of the keys counts as well as their presence.
TEST(KeyActions, EveryKeyAndButtonWithItsAction) {
    const struct {
        Key key;
        KeyAction action;
    } table[] = {
        {Key::Left, KeyAction::AimLeft},
        {Key::Right, KeyAction::AimRight},
        {Key::PadLeft, KeyAction::AimLeft},
        {Key::PadRight, KeyAction::AimRight},
        {Key::PadStickLeft, KeyAction::AimLeft},
        {Key::PadStickRight, KeyAction::AimRight},
        {Key::Space, KeyAction::Fire},
        {Key::Up, KeyAction::Fire},
        {Key::PadA, KeyAction::Fire},
        {Key::Down, KeyAction::Swap},
        {Key::Tab, KeyAction::Swap},
        {Key::PadX, KeyAction::Swap},
        {Key::P, KeyAction::Pause},
        {Key::PadStart, KeyAction::Pause},
        {Key::M, KeyAction::Music},
        {Key::S, KeyAction::Effects},
        {Key::A, KeyAction::AimPreview},
        {Key::H, KeyAction::Hint},
        // Keys with nothing to do.
        {Key::Q, KeyAction::None},
        {Key::Return, KeyAction::None},
        {Key::Shift, KeyAction::None},
        {Key::PadY, KeyAction::None},
        {Key::PadUp, KeyAction::None},
    };
    for (const auto& row : table) {
        // The key's number is printed because a failed comparison shows the two actions but not
        // the row they came from.
        EXPECT_EQ(ui::keyAction(row.key), row.action) << static_cast<int>(row.key);
    }
}

TEST(KeyActions, TheKeysOfAnActionAreTheTablesOwn) {
    EXPECT_EQ(ui::keysFor(KeyAction::AimLeft),
              (std::vector<Key>{Key::Left, Key::PadLeft, Key::PadStickLeft}));
    // Keyboard keys come before the controller's button in the expected order.
    EXPECT_EQ(ui::keysFor(KeyAction::Fire), (std::vector<Key>{Key::Space, Key::Up, Key::PadA}));
    EXPECT_TRUE(ui::keysFor(KeyAction::None).empty());
}

// The player's keyboard table replaces the keyboard's keys; the controller keeps its buttons.
TEST(KeyActions, APlayersTableTakesThePlaceOfTheKeyboards) {
    ui::setKeyboardBindings({{Key::F, KeyAction::Fire}, {Key::Q, KeyAction::Back}});
    // The answers are taken into locals while the player's table is in force, since the defaults
    // are back by the time they are checked.
    const KeyAction fire = ui::keyAction(Key::F);
    const KeyAction space = ui::keyAction(Key::Space);
    const KeyAction padA = ui::keyAction(Key::PadA);
    const std::vector<Key> fireKeys = ui::keysFor(KeyAction::Fire);
    const std::vector<Key> backKeys = ui::keysFor(KeyAction::Back);
    ui::setKeyboardBindings(ui::defaultKeyboardBindings());
    EXPECT_EQ(fire, KeyAction::Fire);
    // Space is absent from the two-entry table, so it loses the Fire it has by default.
    EXPECT_EQ(space, KeyAction::None);
    EXPECT_EQ(padA, KeyAction::Fire);
    EXPECT_EQ(fireKeys, (std::vector<Key>{Key::F, Key::PadA}));
    EXPECT_EQ(backKeys, (std::vector<Key>{Key::Q}));
    EXPECT_EQ(ui::keyAction(Key::Space), KeyAction::Fire);
    EXPECT_EQ(ui::keysFor(KeyAction::Back), (std::vector<Key>{Key::Escape, Key::Backspace}));
}

}  // namespace
