// The game's own driver-script commands.
#include "shell/GameScriptCommands.h"

#include <fstream>
#include <optional>
#include <string>

#include "editor/CheckWaitCommand.h"
#include "engine/sdl/Clipboard.h"
#include "play/bot/AutoPlayCommand.h"
#include "play/scene/LevelCommand.h"
#include "progression/MapCommand.h"
#include "promo/PromoCommands.h"
#include "record/StoreCommand.h"
#include "shell/LoadingLayer.h"
#include "ui/TapNodeCommand.h"

namespace shell {

void registerGameScriptCommands(engine::ScriptCommandSet& commands) {
    // A level or the map opened straight from the launch plays on the player record the loading
    // screen would have made; a value stored before the loading screen is not undone when it
    // comes.
    const auto makeRecord = [] { LoadingLayer::isHaveSaveFile(); };
    registerLevelCommand(commands, makeRecord);
    registerMapCommand(commands, makeRecord);
    registerAutoPlayCommand(commands);
    record::registerStoreCommand(commands, makeRecord);
    ui::registerTapNodeCommand(commands);
    registerPromoCommands(commands);
    editor::registerCheckWaitCommand(commands);
    // What the share button copied, for a test to read.
    commands.add(
        "dump-clipboard", {{engine::ScriptArg::Text, "FILE"}},
        [](engine::ScriptHost&, const engine::ScriptCommand& c) -> std::optional<std::string> {
            std::ofstream out(c.text(0), std::ios::binary);
            out << engine::clipboardText();
            if (out) return std::nullopt;
            return "could not write \"" + c.text(0) + "\"";
        });
}

}  // namespace shell
