// A key given to an action in the settings: taken from nobody, swapped with the action that had
// it, or refused, and what the screen says each time.
#include "shell/KeyRebinding.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using engine::Key;
using ui::KeyAction;

// One row of the table: the key asked for, whether the bindings change, the exact message, and the
// keys of two actions afterwards. The second action is usually the one that could lose or receive
// a key, so a row shows both sides of an exchange. The key strings list an action's keys in their
// order, since a rebind replaces the first.
struct Case {
    const char* name;
    KeyAction action;
    Key key;
    bool changed;
    const char* said;
    // The keys of the two actions afterwards, as the settings show them.
    KeyAction first;
    const char* firstKeys;
    KeyAction second;
    const char* secondKeys;
};

// Adds no setup: it only gives TEST_P the row through GetParam.
class Rebind : public ::testing::TestWithParam<Case> {};

// Each row starts from a new copy of the default bindings, so no row depends on what another
// changed.
TEST_P(Rebind, FromTheKeysTheGameComesWith) {
    const Case& c = GetParam();
    const shell::Rebinding r = shell::rebindKey(ui::defaultKeyboardBindings(), c.action, c.key);
    EXPECT_EQ(r.changed, c.changed);
    EXPECT_EQ(r.said, c.said);
    EXPECT_EQ(shell::keysText(r.bindings, c.first), c.firstKeys);
    EXPECT_EQ(shell::keysText(r.bindings, c.second), c.secondKeys);
    // A refusal must hand back the whole list as it was, not just leave the row's two actions
    // alone.
    if (!c.changed) {
        EXPECT_EQ(r.bindings, ui::defaultKeyboardBindings());
    }
    // Never a key twice.
    for (size_t i = 0; i < r.bindings.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a binding with itself.
        for (size_t j = i + 1; j < r.bindings.size(); ++j) {
            EXPECT_NE(r.bindings[i].key, r.bindings[j].key);
        }
    }
}

// Fire comes with Space and Up. A free F replaces Space, giving "F, Up"; Down, taken from Swap,
// sends Space into Down's old place, giving "Space, Tab". In the last row Escape itself would suit
// AimLeft, but the swap would hand Left to Back, which may not hold a dialog key, so nothing
// changes.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rebind,
    ::testing::Values(
        Case{"a_free_key_takes_the_first_keys_place", KeyAction::Fire, Key::F, true, "Fire: F.",
             KeyAction::Fire, "F, Up", KeyAction::Swap, "Down, Tab"},
        Case{"a_taken_key_is_swapped", KeyAction::Fire, Key::Down, true,
             "Fire: Down. Swap had Down and now has Space.", KeyAction::Fire, "Down, Up",
             KeyAction::Swap, "Space, Tab"},
        Case{"the_back_key_can_be_swapped", KeyAction::Pause, Key::Escape, true,
             "Pause: Escape. Back had Escape and now has P.", KeyAction::Pause, "Escape",
             KeyAction::Back, "P, Backspace"},
        Case{"a_key_the_action_has_already", KeyAction::Fire, Key::Up, false,
             "Up is fire's already.", KeyAction::Fire, "Space, Up", KeyAction::Swap, "Down, Tab"},
        Case{"back_cannot_have_a_dialog_key", KeyAction::Back, Key::Tab, false,
             "Tab moves in the dialogs: back cannot have it.", KeyAction::Back, "Escape, Backspace",
             KeyAction::Swap, "Down, Tab"},
        Case{"fullscreen_cannot_have_a_dialog_key", KeyAction::Fullscreen, Key::Return, false,
             "Return moves in the dialogs: fullscreen cannot have it.", KeyAction::Fullscreen,
             "F11", KeyAction::Fire, "Space, Up"},
        Case{"a_swap_that_would_give_back_a_dialog_key", KeyAction::AimLeft, Key::Escape, false,
             "Escape is back's, and it cannot take Left in its place.", KeyAction::AimLeft, "Left",
             KeyAction::Back, "Escape, Backspace"}),
    testsupport::CaseName{});

// With no key of its own, Hint has nothing to give in exchange, so the other action simply loses
// the key. Fire can spare Up because Space remains; Pause has only P and keeps it.
TEST(Rebind, AnActionWithoutKeysTakesOneFromAnotherOnlyWhenThatOneKeepsAKey) {
    std::vector<ui::KeyBinding> bindings = ui::defaultKeyboardBindings();
    std::erase_if(bindings, [](const ui::KeyBinding& b) { return b.action == KeyAction::Hint; });
    shell::Rebinding r = shell::rebindKey(bindings, KeyAction::Hint, Key::Up);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.said, "Hint: Up. Fire no longer has Up.");
    EXPECT_EQ(shell::keysText(r.bindings, KeyAction::Hint), "Up");
    EXPECT_EQ(shell::keysText(r.bindings, KeyAction::Fire), "Space");
    // Starts again from the list without Hint, not from r.bindings, so the key just taken has no
    // part in this refusal.
    r = shell::rebindKey(bindings, KeyAction::Hint, Key::P);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.said, "P is pause's only key.");
}

}  // namespace
