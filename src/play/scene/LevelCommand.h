// Opening a level directly, without the map: the driver's "level N" command and the command
// line's --level N.
#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Script.h"

// A new game scene for the level with this 1-based number, curLevel set to it. A number outside
// the game's levels without a board gives none (logged); a level of the game whose scene cannot
// be built (a file it needs is missing or damaged) gives the damaged-install screen instead. In
// both cases curLevel keeps its value.
engine::Ref<engine::Scene> makeLevelScene(int levelNumber);

// "level N": goes to the game screen of level N (the one shell registers as makeLevelScene); a
// level that does not exist is logged and the script goes on.
// `beforeOpening` runs first each time (the launch's own preparations a script skips past).
void registerLevelCommand(engine::ScriptCommandSet& commands,
                          std::function<void()> beforeOpening = {});
