// The damaged-install screen.
#include "ui/DamagedInstall.h"

#include <string>

#include "engine/AssetFailures.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"

namespace ui {
namespace {

// Builds a plain scene that names the file the asset loaders last failed on, or speaks of "a game
// file" when no name is recorded. Making the scene raises a flag shared by the whole process,
// which installDamaged reads and forgetDamagedInstall lowers. The flag lives inside a function, so
// it exists from its first use.
bool& damaged() {
    static bool shown = false;
    return shown;
}

}  // namespace

engine::Ref<engine::Scene> damagedInstallScene() {
    const std::string& file = engine::lastUnusableAsset();
    const std::string named = file.empty() ? "A game file" : "The game file " + file;
    engine::log("game: [%s] is missing or damaged; reinstalling the game fixes it",
                file.empty() ? "unknown file" : file.c_str());
    // Raised before the scene is built, so it stands even when no label can be made.
    damaged() = true;

    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({24, 24, 32, 255}));
    const engine::Size win = engine::Director::instance().getWinSize();
    // Without a font (the font may be the damaged file) the log still says it.
    engine::Ref<engine::Label> message =
        engine::Label::create(named + " is missing or damaged.\nReinstalling the game fixes it.",
                              "Arial", 34, {win.width * 0.8f, 0});
    if (message) {
        message->setPosition(win.width / 2, win.height / 2);
        scene->addChild(message);
    }
    return scene;
}

bool installDamaged() {
    return damaged();
}

void forgetDamagedInstall() {
    damaged() = false;
}

}  // namespace ui
