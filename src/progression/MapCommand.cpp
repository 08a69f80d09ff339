// The driver's "map" command.
#include "progression/MapCommand.h"

#include "ui/ScreenChange.h"

// Registers a script command that runs the given hook, if there is one, before asking for the
// level map; a refused screen change becomes an error text, and no text means success.
void registerMapCommand(engine::ScriptCommandSet& commands, std::function<void()> beforeOpening) {
    commands.add("map", {},
                 [beforeOpening](engine::ScriptHost&,
                                 const engine::ScriptCommand&) -> std::optional<std::string> {
                     if (beforeOpening) beforeOpening();
                     if (!ui::goTo(ui::Screen::LevelMap)) return "the level map could not be made";
                     return std::nullopt;
                 });
}
