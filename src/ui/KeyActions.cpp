// The game's key table.
#include "ui/KeyActions.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"

namespace ui {
namespace {

using engine::Key;

// Turns keys into actions by searching three tables: a keyboard table that can be replaced while
// the game runs, and fixed ones for the controller and the dialogs. The defaults stay untouched
// beside the working copy, which is read afresh on each lookup, so a new table counts at once. A
// search stops at the first match, so a second entry for a key would have no effect there; an
// action may have several keys.
const std::vector<KeyBinding> kKeyboard = {
    {Key::Left, KeyAction::AimLeft},   {Key::Right, KeyAction::AimRight},
    {Key::Space, KeyAction::Fire},     {Key::Up, KeyAction::Fire},
    {Key::Down, KeyAction::Swap},      {Key::Tab, KeyAction::Swap},
    {Key::P, KeyAction::Pause},        {Key::Escape, KeyAction::Back},
    {Key::Backspace, KeyAction::Back}, {Key::M, KeyAction::Music},
    {Key::S, KeyAction::Effects},      {Key::A, KeyAction::AimPreview},
    {Key::H, KeyAction::Hint},         {Key::F11, KeyAction::Fullscreen},
};

const std::vector<KeyBinding> kController = {
    {Key::PadLeft, KeyAction::AimLeft},   {Key::PadStickLeft, KeyAction::AimLeft},
    {Key::PadRight, KeyAction::AimRight}, {Key::PadStickRight, KeyAction::AimRight},
    {Key::PadA, KeyAction::Fire},         {Key::PadX, KeyAction::Swap},
    {Key::PadStart, KeyAction::Pause},
};

const std::vector<KeyBinding> kDialog = {
    {Key::Right, KeyAction::FocusNext},       {Key::Down, KeyAction::FocusNext},
    {Key::PadRight, KeyAction::FocusNext},    {Key::PadDown, KeyAction::FocusNext},
    {Key::Left, KeyAction::FocusPrevious},    {Key::Up, KeyAction::FocusPrevious},
    {Key::PadLeft, KeyAction::FocusPrevious}, {Key::PadUp, KeyAction::FocusPrevious},
    {Key::Return, KeyAction::Press},          {Key::PadA, KeyAction::Press},
};

std::vector<KeyBinding>& keyboard() {
    static std::vector<KeyBinding> bindings = kKeyboard;
    return bindings;
}

KeyAction find(const std::vector<KeyBinding>& table, Key key) {
    const auto found = std::find_if(table.begin(), table.end(), [key](const KeyBinding& binding) {
        return binding.key == key;
    });
    return found == table.end() ? KeyAction::None : found->action;
}

}  // namespace

const std::vector<KeyBinding>& defaultKeyboardBindings() {
    return kKeyboard;
}

void setKeyboardBindings(std::vector<KeyBinding> bindings) {
    // Assigned into the same vector, so a reference from keyboardBindings sees the new table, but
    // references to its old entries do not survive.
    keyboard() = std::move(bindings);
}

const std::vector<KeyBinding>& keyboardBindings() {
    return keyboard();
}

KeyAction dialogKeyAction(const engine::KeyEvent& event) {
    // Tab is handled apart because a table entry has no place for Shift.
    if (event.key == Key::Tab) return event.shift ? KeyAction::FocusPrevious : KeyAction::FocusNext;
    return find(kDialog, event.key);
}

bool isDialogKey(Key key) {
    // The event carries no Shift, which does not matter: Tab moves the focus either way.
    return dialogKeyAction(engine::KeyEvent{key}) != KeyAction::None;
}

KeyAction keyAction(Key key) {
    const KeyAction typed = find(keyboard(), key);
    // The keyboard's table wins; a key that is absent there, or bound to None, is looked up among
    // the controller's buttons.
    return typed != KeyAction::None ? typed : find(kController, key);
}

std::vector<Key> keysFor(KeyAction action) {
    std::vector<Key> keys;
    const auto add = [&](const std::vector<KeyBinding>& table) {
        for (const auto& [key, bound] : table) {
            if (bound == action) keys.push_back(key);
        }
    };
    // With the default table, Fire gives Space, Up and then PadA.
    add(keyboard());
    add(kController);
    return keys;
}

bool isActionHeld(KeyAction action) {
    const std::vector<Key> keys = keysFor(action);
    // An action with no keys gives an empty list, and so false.
    return std::any_of(keys.begin(), keys.end(),
                       [](Key key) { return engine::Director::instance().isKeyDown(key); });
}

}  // namespace ui
