// The game's own driver-script commands.
#include "shell/GameScriptCommands.h"

#include "play/bot/AutoPlayCommand.h"
#include "play/scene/LevelCommand.h"

namespace shell {

void registerGameScriptCommands(engine::ScriptCommandSet& commands) {
    registerLevelCommand(commands);
    registerAutoPlayCommand(commands);
}

}  // namespace shell
