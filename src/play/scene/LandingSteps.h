// The landing order as the play field shows it: one animated action for each step of the
// landing order, run for every ordinary shot that comes to rest. The game scene gives every
// step its own action; a special shot or a booster may later give a step another one, without
// the scene knowing of it.
#pragma once

#include <array>
#include <functional>
#include <iterator>

#include "play/rules/LandingOrder.h"
#include "play/scene/Bubble.h"

class LandingSteps {
  public:
    using Action = std::function<void(Bubble& shot)>;

    // `step` shows itself by `action` from now on, in place of the action it had.
    void set(LandingStep step, Action action);
    // The action `step` shows itself by now (empty when it has none), so one given in its place
    // can still run it.
    const Action& action(LandingStep step) const;
    // Each step a shot of `shot`'s kind takes, in the landing order, by its action; a step
    // without one is logged and passed over.
    void run(Bubble& shot) const;

  private:
    std::array<Action, std::size(kLandingOrder)> actions_;
};
