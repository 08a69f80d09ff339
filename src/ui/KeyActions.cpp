// The game's key table.
#include "ui/KeyActions.h"

#include <algorithm>
#include <utility>

#include "engine/Director.h"

namespace ui {
namespace {

using engine::Key;

constexpr std::pair<Key, KeyAction> kBindings[] = {
    {Key::Left, KeyAction::AimLeft},
    {Key::PadLeft, KeyAction::AimLeft},
    {Key::PadStickLeft, KeyAction::AimLeft},
    {Key::Right, KeyAction::AimRight},
    {Key::PadRight, KeyAction::AimRight},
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
};

constexpr std::pair<Key, KeyAction> kDialogBindings[] = {
    {Key::Right, KeyAction::FocusNext},       {Key::Down, KeyAction::FocusNext},
    {Key::PadRight, KeyAction::FocusNext},    {Key::PadDown, KeyAction::FocusNext},
    {Key::Left, KeyAction::FocusPrevious},    {Key::Up, KeyAction::FocusPrevious},
    {Key::PadLeft, KeyAction::FocusPrevious}, {Key::PadUp, KeyAction::FocusPrevious},
    {Key::Return, KeyAction::Press},          {Key::PadA, KeyAction::Press},
};

template <size_t N>
KeyAction find(const std::pair<Key, KeyAction> (&table)[N], Key key) {
    const auto* found = std::find_if(std::begin(table), std::end(table),
                                     [key](const auto& binding) { return binding.first == key; });
    return found == std::end(table) ? KeyAction::None : found->second;
}

}  // namespace

KeyAction dialogKeyAction(const engine::KeyEvent& event) {
    if (event.key == Key::Tab) return event.shift ? KeyAction::FocusPrevious : KeyAction::FocusNext;
    return find(kDialogBindings, event.key);
}

KeyAction keyAction(Key key) {
    return find(kBindings, key);
}

std::vector<Key> keysFor(KeyAction action) {
    std::vector<Key> keys;
    for (const auto& [key, bound] : kBindings) {
        if (bound == action) keys.push_back(key);
    }
    return keys;
}

bool isActionHeld(KeyAction action) {
    const std::vector<Key> keys = keysFor(action);
    return std::any_of(keys.begin(), keys.end(),
                       [](Key key) { return engine::Director::instance().isKeyDown(key); });
}

}  // namespace ui
