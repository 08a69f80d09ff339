// The player's two sound switches, background music and sound effects: stored in the record as
// "on" or "off" and acting through the audio engine's volumes (1.0 or 0.0). A switch never
// touched has no stored value and leaves the volume as it is.
#pragma once

#include <functional>
#include <optional>

#include "engine/Key.h"

namespace shell {

enum class SoundSwitch { Music, Effects };

// Posted after a switch was stored, so every screen showing the switches follows.
inline constexpr const char* kSwitchesChanged = "msg_switches";

// On, off, or none when the stored value is neither "on" nor "off".
std::optional<bool> storedSwitch(SoundSwitch which);
// Stores the switch and sets its volume at once.
void setSwitch(SoundSwitch which, bool on);
// The switch turned the other way (one never touched is on), as its button does.
void flipSwitch(SoundSwitch which);
// Whether the key is a switch's (M music, S effects): such a key is taken pressed or let go, and
// a fresh press calls `turn` with its switch.
bool takeSwitchKey(const engine::KeyEvent& event, const std::function<void(SoundSwitch)>& turn);
// Sets each volume from its stored switch; for the launch, so a relaunch keeps the player's
// choice from the first sound on.
void applyStoredSwitches();

}  // namespace shell
