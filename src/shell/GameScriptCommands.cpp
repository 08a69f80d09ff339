// The game's own driver-script commands.
#include "shell/GameScriptCommands.h"

namespace shell {

void registerGameScriptCommands(engine::ScriptCommandSet&) {}

}  // namespace shell
