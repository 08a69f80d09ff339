// Leaving a result or pause dialog.
#include "progression/ResultScenes.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TransitionFade.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace results {

// Swaps the running scene for another and copes with screens the registry cannot make. A level
// start asks for the game scene and swaps it in without a fade. The general jump tries the wanted
// screen, then the map, and last a level start; a false return means the running scene was not
// replaced.
bool startLevel(int levelNumber) {
    engine::Ref<engine::Scene> scene = ui::screens().make(ui::Screen::Game, levelNumber);
    if (!scene) return false;
    engine::Director::instance().replaceScene(scene);
    return true;
}

bool goTo(ui::Screen screen, int standInLevel, float fade) {
    engine::Ref<engine::Scene> scene = ui::screens().make(screen);
    if (!scene && screen != ui::Screen::LevelMap) {
        scene = ui::screens().make(ui::Screen::LevelMap);
        if (scene) {
            engine::log("results: [%s] not built yet; the level map stands in",
                        ui::screenName(screen));
        }
    }
    if (!scene) {
        // Only the last resort needs a life: with 0 lives it stops here, while a screen or map
        // that could be made is shown whatever the count.
        if (record::record().get(record::kLifeCount) <= 0) {
            engine::log("results: [%s] not built yet and no life left to start level %d",
                        ui::screenName(screen), standInLevel);
            return false;
        }
        engine::log("results: [%s] not built yet; level %d starts instead", ui::screenName(screen),
                    standInLevel);
        return startLevel(standInLevel);
    }
    if (fade > 0) scene = engine::TransitionFade::create(fade, scene);
    engine::Director::instance().replaceScene(scene);
    return true;
}

}  // namespace results
