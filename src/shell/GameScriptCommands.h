// The game's own driver-script commands (for example one that opens a level), added to the
// engine's built-in ones before a script is parsed.
#pragma once

#include "engine/run/Script.h"

namespace shell {

// Each game screen that scripts can reach directly registers its commands here; a
// level board is opened with "level N".
void registerGameScriptCommands(engine::ScriptCommandSet& commands);

}  // namespace shell
