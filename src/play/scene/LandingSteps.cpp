// The landing order's steps and the actions that show them.
#include "play/scene/LandingSteps.h"

#include <cstddef>
#include <utility>

#include "engine/core/Log.h"

void LandingSteps::set(LandingStep step, Action action) {
    actions_[static_cast<std::size_t>(step)] = std::move(action);
}

void LandingSteps::run(Bubble& shot) const {
    const BUBBLE_COLOR kind = shot.getBubbleColor();
    for (LandingStep step : kLandingOrder) {
        if (!landingStepRuns(step, kind)) continue;
        const Action& action = actions_[static_cast<std::size_t>(step)];
        if (!action) {
            engine::log("game: [landing] step %d has no action", static_cast<int>(step));
            continue;
        }
        action(shot);
    }
}
