// The landing order's steps and the actions that show them.
#include "play/scene/LandingSteps.h"

#include <cstddef>
#include <utility>

#include "engine/Log.h"

// Stores one action per landing step, indexed by the step's numeric value, and runs those the
// shot's kind takes in landing order.
void LandingSteps::set(LandingStep step, Action action) {
    actions_[static_cast<std::size_t>(step)] = std::move(action);
}

const LandingSteps::Action& LandingSteps::action(LandingStep step) const {
    return actions_[static_cast<std::size_t>(step)];
}

void LandingSteps::run(Bubble& shot) const {
    // Read once up front, so an action that changes the shot's colour cannot alter which later
    // steps run.
    const BUBBLE_COLOR kind = shot.getBubbleColor();
    for (LandingStep step : kLandingOrder) {
        if (!landingStepRuns(step, kind)) continue;
        const Action& shown = action(step);
        if (!shown) {
            engine::log("game: [landing] step %d has no action", static_cast<int>(step));
            continue;
        }
        shown(shot);
    }
}
