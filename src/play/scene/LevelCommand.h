// Opening a level directly, without the map: the driver's "level N" command and the command
// line's --level N.
#pragma once

#include "engine/Script.h"

// Sets curLevel to levelNumber - 1 and replaces the running scene with a new game scene (or
// runs it when none runs yet). When the level has no board the game stays as it was: curLevel
// keeps its value, the running scene stays, and false is returned after the log line.
bool openLevel(int levelNumber);

// "level N": openLevel(N); a level without a board is logged and the script goes on.
void registerLevelCommand(engine::ScriptCommandSet& commands);
