// The game's own driver-script commands.
#include "shell/GameScriptCommands.h"

#include <cctype>

#include "engine/Director.h"
#include "play/bot/AutoPlayCommand.h"
#include "play/scene/LevelCommand.h"
#include "progression/MapCommand.h"
#include "promo/PromoCommands.h"
#include "record/StoreCommand.h"
#include "shell/LoadingLayer.h"
#include "ui/TapNodeCommand.h"

namespace shell {
namespace {

// "key A": a letter key pressed and let go, as a keyboard gives it (the game's option keys).
void registerKeyCommand(engine::ScriptCommandSet& commands) {
    commands.add(
        "key", {{engine::ScriptArg::Word, "LETTER"}},
        [](engine::ScriptHost&,
           const engine::ScriptCommand& command) -> std::optional<std::string> {
            const std::string& letter = command.text(0);
            const bool oneLetter =
                letter.size() == 1 && std::isalpha(static_cast<unsigned char>(letter[0]));
            if (!oneLetter) return "key wants one letter, got \"" + letter + "\"";
            engine::Director::instance().queueLetterKey(letter[0]);
            return std::nullopt;
        },
        engine::ScriptTarget::RunningScene);
}

}  // namespace

void registerGameScriptCommands(engine::ScriptCommandSet& commands) {
    // A level or the map opened straight from the launch plays on the player record the loading
    // screen would have made; a value stored before the loading screen is not undone when it
    // comes.
    const auto makeRecord = [] { LoadingLayer::isHaveSaveFile(); };
    registerKeyCommand(commands);
    registerLevelCommand(commands, makeRecord);
    registerMapCommand(commands, makeRecord);
    registerAutoPlayCommand(commands);
    record::registerStoreCommand(commands, makeRecord);
    ui::registerTapNodeCommand(commands);
    registerPromoCommands(commands);
}

}  // namespace shell
