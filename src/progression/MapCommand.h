// "map": the driver opens the level map, as the screens that lead there do.
#pragma once

#include "engine/Script.h"

// Replaces the running scene with a new map (or runs it when none runs yet); false, logged,
// when the map cannot be made.
bool openMap();
void registerMapCommand(engine::ScriptCommandSet& commands);
