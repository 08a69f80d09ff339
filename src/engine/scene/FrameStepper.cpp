// The fixed-step accumulator.
#include "engine/scene/FrameStepper.h"

#include <cassert>
#include <cmath>

namespace engine {
namespace {

// Frame times summed in binary fall a hair short of whole steps (144 frames of 1/144 s are not
// exactly 60 steps of 1/60 s); a step that is due within this much runs now, not a frame late.
constexpr double kDueSlack = 1e-6;

}  // namespace

FrameStepper::FrameStepper(double step, int maxSteps) : step_(step), maxSteps_(maxSteps) {
    assert(step > kDueSlack && maxSteps > 0);
}

int FrameStepper::advance(double frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    carried_ += frameSeconds;
    int steps = 0;
    while (steps < maxSteps_ && carried_ + kDueSlack >= step_) {
        carried_ -= step_;
        ++steps;
    }
    // Whole steps past the cap are dropped; the part of a step toward the next one is kept.
    carried_ -= step_ * std::floor((carried_ + kDueSlack) / step_);
    if (carried_ < 0) carried_ = 0;  // a step ran up to kDueSlack early
    return steps;
}

}  // namespace engine
