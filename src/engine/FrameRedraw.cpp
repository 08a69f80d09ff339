// Skipping unchanged frames.
#include "engine/FrameRedraw.h"

#include <utility>

namespace engine {

bool FrameRedraw::show(DrawList& frame, Renderer& target) {
    const bool drawn = !valid_ || !frame.drawsTheSameAs(shown_);
    if (drawn) frame.replay(target);
    // The caller gets the older list back, so it must call begin() before recording the next
    // frame.
    std::swap(frame, shown_);
    valid_ = true;
    return drawn;
}

}  // namespace engine
