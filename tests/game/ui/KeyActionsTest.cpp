// The game's keys and controller buttons, each with what it does.
#include <gtest/gtest.h>

#include "ui/KeyActions.h"

namespace {

using engine::Key;
using ui::KeyAction;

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
        EXPECT_EQ(ui::keyAction(row.key), row.action) << static_cast<int>(row.key);
    }
}

TEST(KeyActions, TheKeysOfAnActionAreTheTablesOwn) {
    EXPECT_EQ(ui::keysFor(KeyAction::AimLeft),
              (std::vector<Key>{Key::Left, Key::PadLeft, Key::PadStickLeft}));
    EXPECT_EQ(ui::keysFor(KeyAction::Fire), (std::vector<Key>{Key::Space, Key::Up, Key::PadA}));
    EXPECT_TRUE(ui::keysFor(KeyAction::None).empty());
}

}  // namespace
