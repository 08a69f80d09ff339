// How SDL's keys and game controller buttons and sticks become the engine's keys.
#pragma once

#include <cstdint>

#include "engine/scene/Key.h"

namespace engine {

// SDL_Keycode values; Key::Unknown for keys the engine does not name.
Key keyForSdlKey(int32_t sdlKey);
// SDL_GameControllerButton values.
Key keyForPadButton(int button);

// Which way a stick is pushed along one axis. Past kStickPress from the centre a side is pushed;
// it stays pushed until the stick comes back within kStickRelease, so a stick held near the edge
// of the dead zone does not chatter.
enum class StickSide { Centre, Low, High };
constexpr int kStickPress = 16000;
constexpr int kStickRelease = 8000;
StickSide stickSide(StickSide before, int value);

}  // namespace engine
