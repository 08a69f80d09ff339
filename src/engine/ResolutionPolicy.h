// How design units map onto the frame (the drawing surface in pixels): the two policies, the
// launch rule that picks one from the frame's shape, and the mapping of frame points back.
#pragma once

#include "engine/Geometry.h"

namespace engine {

enum class ResolutionPolicy {
    ShowAll,   // one scale for both axes; the whole design area visible, letterboxed
    ExactFit,  // stretched to the frame, x and y scaled separately
};

struct ResolutionLayout {
    Size design;
    ResolutionPolicy policy = ResolutionPolicy::ShowAll;
    float scaleX = 1;
    float scaleY = 1;
    // Where the design area lands in the frame, in pixels with y down.
    Rect viewport;
    // The part of the design area that is on screen.
    Vec2 visibleOrigin;
    Size visibleSize;

    // Frame pixel (y down) to design units (y up).
    Vec2 frameToDesign(Vec2 pixel) const;
};

ResolutionLayout computeResolutionLayout(Size frame, Size design, ResolutionPolicy policy);

struct LaunchResolution {
    Size design;
    ResolutionPolicy policy;
};

// The launch rule: keep the design width. A frame relatively wider than the design shows the
// whole area with a design height shortened to the frame's shape (frame height over the
// horizontal scale, in single precision); any other frame is stretched to exactly fit.
LaunchResolution chooseLaunchResolution(Size frame, Size design);

}  // namespace engine
