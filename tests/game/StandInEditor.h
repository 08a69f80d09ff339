// The level editor's screen as a test registers it in place of the real one: a plain scene that
// keeps how often it was made, with which argument, and where a board's origin stood then.
#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenRegistry.h"

namespace standins {

struct EditorVisits {
    std::vector<int> arguments;
    std::vector<ui::PlayOrigin> originsThen;
    engine::Scene* last = nullptr;
    int count() const { return static_cast<int>(arguments.size()); }
};

// Registers the stand-in as ui::Screen::Editor; `visits` must outlive the registry's use of it.
inline void registerEditor(EditorVisits& visits) {
    ui::screens().add(ui::Screen::Editor, [&visits](int argument) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        visits.arguments.push_back(argument);
        visits.originsThen.push_back(ui::playOrigin());
        visits.last = scene.get();
        return scene;
    });
}

}  // namespace standins
