// Opening a level by its number.
#include "play/scene/LevelCommand.h"

#include <climits>

#include "engine/core/AssetFailures.h"
#include "engine/core/Log.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/GameScene.h"
#include "record/RecordKeys.h"
#include "ui/DamagedInstall.h"
#include "ui/LevelSet.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenChange.h"

engine::Ref<engine::Scene> makeLevelScene(int levelNumber) {
    // Checked before any arithmetic on the number: a script may ask for any int.
    if (levelNumber < 1) {
        engine::log("game: [level %d] no such level", levelNumber);
        return nullptr;
    }
    // A pack's levels end at its last: past it the game's own level of that number would play.
    // A level tried out from the editor is the editor's to choose.
    const ui::LevelSet& levels = ui::levelSet();
    if (levels.pack && levelNumber > levels.count && ui::playOrigin() == ui::PlayOrigin::Map) {
        engine::log("game: [level %d] the pack ends at level %d", levelNumber, levels.count);
        return nullptr;
    }
    const int previous = curLevel;
    curLevel = levelNumber - 1;
    engine::forgetUnusableAssets();
    engine::Ref<engine::Scene> scene = GameScene::scene();
    if (scene) return scene;
    curLevel = previous;
    engine::log("game: [level %d] no game scene for this level", levelNumber);
    // Every level of the game has its files; one that cannot be built is a damaged install.
    return levelNumber <= record::kLevelCount ? ui::damagedInstallScene() : nullptr;
}

void registerLevelCommand(engine::ScriptCommandSet& commands, std::function<void()> beforeOpening) {
    commands.add(
        "level", {{engine::ScriptArg::Integer, "N"}},
        [beforeOpening](engine::ScriptHost&,
                        const engine::ScriptCommand& command) -> std::optional<std::string> {
            if (beforeOpening) beforeOpening();
            const long long n = command.integer(0);
            // Far outside int, no level file can match; it reads as level 0. A change of screen
            // is a request for the next frame, so the last level asked for wins even when the
            // launch's own first scene has not started yet.
            ui::goTo(ui::Screen::Game, n < INT_MIN || n > INT_MAX ? 0 : static_cast<int>(n));
            return std::nullopt;
        });
}
