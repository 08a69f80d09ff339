// The driver's "map" command.
#include "progression/MapCommand.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "progression/MainMenuLayer.h"

// Opens the level map for the driver: the new scene is made before the running one is replaced, so
// a failed build leaves the current screen up, and the command passes that failure on as an error
// text.
bool openMap() {
    engine::Ref<engine::Scene> scene = MainMenuLayer::scene();
    if (!scene) {
        engine::log("map: the level map could not be made");
        return false;
    }
    engine::Director::instance().replaceScene(scene);
    return true;
}

void registerMapCommand(engine::ScriptCommandSet& commands, std::function<void()> beforeOpening) {
    commands.add("map", {},
                 [beforeOpening](engine::ScriptHost&,
                                 const engine::ScriptCommand&) -> std::optional<std::string> {
                     // An empty function is allowed and skipped.
                     if (beforeOpening) beforeOpening();
                     if (!openMap()) return "the level map could not be made";
                     return std::nullopt;
                 });
}
