// Design-resolution policies.
#include "engine/ResolutionPolicy.h"

#include <algorithm>

namespace engine {

// Works out the scale and viewport that place the design area in a frame, and maps frame pixels
// back through them. The two choose functions pick the design size, policy and frame that
// computeResolutionLayout can then be given. Both sides of the design must be non-zero, as they
// are divisors.
Vec2 ResolutionLayout::frameToDesign(Vec2 pixel) const {
    return {(pixel.x - viewport.minX()) / scaleX, (viewport.maxY() - pixel.y) / scaleY};
}

ResolutionLayout computeResolutionLayout(Size frame, Size design, ResolutionPolicy policy) {
    ResolutionLayout out;
    out.design = design;
    out.policy = policy;
    float sx = frame.width / design.width;
    float sy = frame.height / design.height;
    // A 450x800 design in a 450x1000 frame has scales 1 and 1.25; the smaller wins, leaving bars
    // of 100 above and below.
    if (policy == ResolutionPolicy::ShowAll) sx = sy = std::min(sx, sy);
    out.scaleX = sx;
    out.scaleY = sy;
    float w = design.width * sx;
    float h = design.height * sy;
    out.viewport = Rect{(frame.width - w) / 2, (frame.height - h) / 2, w, h};
    out.visibleOrigin = {0, 0};
    out.visibleSize = design;
    return out;
}

LaunchResolution chooseLaunchResolution(Size frame, Size design) {
    float rw = frame.width / design.width;
    float rh = frame.height / design.height;
    // For a 600x800 frame and a 450x800 design, rw is 1.333 and rh is 1, so the design becomes
    // 450x600.
    if (rw > rh) return {Size{design.width, frame.height / rw}, ResolutionPolicy::ShowAll, frame};
    return {design, ResolutionPolicy::ExactFit, frame};
}

LaunchResolution chooseWindowResolution(Size window, Size design) {
    // Compared as products, so a window of exactly the design's shape is not "wider" by a
    // rounding.
    if (window.width * design.height <= design.width * window.height) {
        return chooseLaunchResolution(window, design);
    }
    const Size frame{window.height * design.width / design.height, window.height};
    return {design, ResolutionPolicy::ShowAll, frame};
}

}  // namespace engine
