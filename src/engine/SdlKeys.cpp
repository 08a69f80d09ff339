// SDL's keys and controller buttons named as the engine's keys.
#include "engine/SdlKeys.h"

#include <SDL.h>

#include <cstdlib>

namespace engine {

// Translates SDL key codes and controller buttons into the engine's keys, and stick positions into
// sides. Codes with no counterpart give Key::Unknown. The functions hold no state, so the caller
// of stickSide must keep its last result and pass it back as before.
Key keyForSdlKey(int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        // Relies on Key listing A to Z in order without gaps, as SDL's codes do: SDLK_c lands two
        // after Key::A.
        return static_cast<Key>(static_cast<int>(Key::A) + (sdlKey - SDLK_a));
    }
    switch (sdlKey) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_LSHIFT:
        // Both shifts give one key, so callers cannot tell left from right.
        case SDLK_RSHIFT:
            return Key::Shift;
        default:
            return Key::Unknown;
    }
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
    // Taken as an int, so the lowest 16-bit axis value, -32768, has a positive counterpart.
    const int away = std::abs(value);
    if (away >= kStickPress) return value < 0 ? StickSide::Low : StickSide::High;
    if (away <= kStickRelease) return StickSide::Centre;
    // Between the two: a side pushed stays pushed, unless the stick crossed to the other side.
    if (before == StickSide::Low && value < 0) return before;
    // The gap between the thresholds stops a stick resting near one of them from flickering: a
    // value there keeps High if the side was High, but gives Centre if it was Centre.
    if (before == StickSide::High && value > 0) return before;
    return StickSide::Centre;
}

}  // namespace engine
