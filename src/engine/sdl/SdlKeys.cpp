// SDL's keys and controller buttons named as the engine's keys.
#include "engine/sdl/SdlKeys.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace engine {
namespace {

// Each key with the SDL key it stands for; where two SDL keys are one engine key (the two
// shifts, the two Enters) the first is the one the key is named by.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Ctrl},
    {SDLK_RCTRL, Key::Ctrl},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_INSERT, Key::Insert},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_PERIOD, Key::Period},
    {SDLK_SLASH, Key::Slash},
    {SDLK_SEMICOLON, Key::Semicolon},
    {SDLK_QUOTE, Key::Quote},
    {SDLK_LEFTBRACKET, Key::LeftBracket},
    {SDLK_RIGHTBRACKET, Key::RightBracket},
    {SDLK_BACKSLASH, Key::Backslash},
    {SDLK_MINUS, Key::Minus},
    {SDLK_EQUALS, Key::Equals},
    {SDLK_BACKQUOTE, Key::Backquote},
    // SDL's keypad 0 comes after its 9.
    {SDLK_KP_0, Key::Keypad0},
    {SDLK_KP_1, Key::Keypad1},
    {SDLK_KP_2, Key::Keypad2},
    {SDLK_KP_3, Key::Keypad3},
    {SDLK_KP_4, Key::Keypad4},
    {SDLK_KP_5, Key::Keypad5},
    {SDLK_KP_6, Key::Keypad6},
    {SDLK_KP_7, Key::Keypad7},
    {SDLK_KP_8, Key::Keypad8},
    {SDLK_KP_9, Key::Keypad9},
};

// Runs of SDL keys in order that are runs of engine keys in the same order.
struct KeyRun {
    SDL_Keycode first, last;
    Key key;
};
constexpr KeyRun kRuns[] = {
    {SDLK_a, SDLK_z, Key::A},
    {SDLK_0, SDLK_9, Key::Num0},
    {SDLK_F1, SDLK_F12, Key::F1},
};

Key offset(Key first, int by) {
    return static_cast<Key>(static_cast<int>(first) + by);
}

SDL_Keycode sdlKeyFor(Key key) {
    for (const KeyRun& run : kRuns) {
        const int place = static_cast<int>(key) - static_cast<int>(run.key);
        if (place >= 0 && place <= run.last - run.first) return run.first + place;
    }
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [key](const auto& pair) { return pair.second == key; });
    return found == std::end(kKeys) ? SDLK_UNKNOWN : found->first;
}

}  // namespace

Key keyForSdlKey(int32_t sdlKey) {
    for (const KeyRun& run : kRuns) {
        if (sdlKey >= run.first && sdlKey <= run.last) return offset(run.key, sdlKey - run.first);
    }
    const auto* found = std::find_if(std::begin(kKeys), std::end(kKeys),
                                     [sdlKey](const auto& pair) { return pair.first == sdlKey; });
    return found == std::end(kKeys) ? Key::Unknown : found->second;
}

Key keyNamed(const std::string& name) {
    return keyForSdlKey(SDL_GetKeyFromName(name.c_str()));
}

std::string keyName(Key key) {
    const SDL_Keycode sdlKey = sdlKeyFor(key);
    return sdlKey == SDLK_UNKNOWN ? std::string() : std::string(SDL_GetKeyName(sdlKey));
}

Key keyForPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        default:
            return Key::Unknown;
    }
}

StickSide stickSide(StickSide before, int value) {
    const int away = std::abs(value);
    if (away >= kStickPress) return value < 0 ? StickSide::Low : StickSide::High;
    if (away <= kStickRelease) return StickSide::Centre;
    // Between the two: a side pushed stays pushed, unless the stick crossed to the other side.
    if (before == StickSide::Low && value < 0) return before;
    if (before == StickSide::High && value > 0) return before;
    return StickSide::Centre;
}

}  // namespace engine
