// The game's own driver-script commands.
#include "shell/GameScriptCommands.h"

#include "play/bot/AutoPlayCommand.h"
#include "play/scene/LevelCommand.h"
#include "record/StoreCommand.h"
#include "ui/TapNodeCommand.h"

namespace shell {

void registerGameScriptCommands(engine::ScriptCommandSet& commands) {
    registerLevelCommand(commands);
    registerAutoPlayCommand(commands);
    record::registerStoreCommand(commands);
    ui::registerTapNodeCommand(commands);
}

}  // namespace shell
