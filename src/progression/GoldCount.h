// The map's gold bar counts toward the stored gold one unit a frame.
#pragma once

namespace goldcount {

struct Step {
    int shown;
    // The step that reached the stored value: the label gives a pulse.
    bool arrived;
};
// One frame of the count: `shown` one unit toward `stored`; unchanged when they are equal.
Step goldStep(int shown, int stored);

}  // namespace goldcount
