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

// Replaces the running scene with makeLevelScene(levelNumber) (or runs it when none runs yet).
// When there is no such level the running scene stays and false is returned.
bool openLevel(int levelNumber);

// "level N": openLevel(N); a level that does not exist is logged and the script goes on.
// `beforeOpening` runs first each time (the launch's own preparations a script skips past).
void registerLevelCommand(engine::ScriptCommandSet& commands,
                          std::function<void()> beforeOpening = {});
