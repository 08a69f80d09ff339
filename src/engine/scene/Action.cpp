// Stepping of interval actions.
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

// Turns elapsed time into a clamped fraction for update(); restarting zeroes the clock, and a zero
// duration gives 1 at once.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    float t = duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    update(t);
}

}  // namespace engine
