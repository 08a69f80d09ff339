// "map": the driver opens the level map, as the screens that lead there do.
#pragma once

#include <functional>

#include "engine/Script.h"

// "map": `beforeOpening` runs first (the launch's making of the player record).
void registerMapCommand(engine::ScriptCommandSet& commands, std::function<void()> beforeOpening);
