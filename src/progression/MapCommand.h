// "map": the driver opens the level map, as the screens that lead there do.
#pragma once

#include <functional>

#include "engine/Script.h"

// Replaces the running scene with a new map (or runs it when none runs yet); false, logged,
// when the map cannot be made.
bool openMap();
// "map": `beforeOpening` runs first (the launch's making of the player record).
void registerMapCommand(engine::ScriptCommandSet& commands, std::function<void()> beforeOpening);
