// The gold bar's count.
#include "progression/GoldCount.h"

namespace goldcount {

Step goldStep(int shown, int stored) {
    if (shown == stored) return {shown, false};
    const int next = shown < stored ? shown + 1 : shown - 1;
    return {next, next == stored};
}

}  // namespace goldcount
