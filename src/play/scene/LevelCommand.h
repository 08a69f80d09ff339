// Opening a level directly, without the map: the driver's "level N" command and the command
// line's --level N.
#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Script.h"

// A new game scene for the level with this 1-based number, curLevel set to it. When the level
// has no board: none, logged, and curLevel keeps its value.
engine::Ref<engine::Scene> makeLevelScene(int levelNumber);

// Replaces the running scene with makeLevelScene(levelNumber) (or runs it when none runs yet).
// When the level has no board the running scene stays and false is returned.
bool openLevel(int levelNumber);

// "level N": openLevel(N); a level without a board is logged and the script goes on.
void registerLevelCommand(engine::ScriptCommandSet& commands);
