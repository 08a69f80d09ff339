// The window loop's pacing rule.
#include "engine/run/FramePacing.h"

#include <algorithm>

namespace engine {

Pace paceFrame(const PaceInput& in) {
    Pace pace;
    pace.draw = !in.hidden || in.exposed;
    // A present that waits for the display spends the frame itself, but only if it runs.
    if ((in.vsync || in.beginsTheBeat) && pace.draw) return pace;
    pace.nextFrameAt = in.hidden && in.catchesUp ? kHiddenWakeSeconds : in.interval;
    return pace;
}

double frameSleep(const Pace& pace, double elapsed) {
    return std::max(0.0, pace.nextFrameAt - elapsed - kWakesLateSeconds);
}

}  // namespace engine
