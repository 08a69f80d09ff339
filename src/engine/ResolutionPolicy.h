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
    // The frame the design is laid on: the one given, or (the window rule) the design's own
    // shape inside a window wider than it. The director fits this frame whole into whatever
    // output it later has, with bars beside or above it.
    Size frame;
};

// The launch rule, a phone's: keep the design width. A frame relatively wider than the design
// shows the whole area with a design height shortened to the frame's shape (frame height over
// the horizontal scale, in single precision); any other frame is stretched to exactly fit.
LaunchResolution chooseLaunchResolution(Size frame, Size design);
// The window rule, a desktop's, where the window may take any shape at any time: the design
// keeps its full size. A window as tall as the design's shape or taller is laid out by the
// launch rule, as a phone of its shape would be; in a wider one (square, landscape, a monitor
// in fullscreen) the frame is the design's shape at the window's height, shown whole with bars
// beside it.
LaunchResolution chooseWindowResolution(Size window, Size design);

}  // namespace engine
