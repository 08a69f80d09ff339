/*
 * Clamps centres one axis at a time: keepFloatInside turns a floating picture's whole path into
 * reaches around its start, and fitReach shifts that span into the area.
 */
#include "play/rules/ScreenFit.h"

#include <algorithm>

float fitReach(float centre, float below, float above, float low, float high) {
    // Tested first, so that below, mending one end cannot push the other out. Range 0 to 100 with
    // reaches 80 and 40 gives 70, overhanging by 10 each side.
    if (below + above >= high - low) return (low + high - above + below) / 2;
    if (centre - below < low) return low + below;
    if (centre + above > high) return high - above;
    return centre;
}

float fitSpan(float centre, float half, float low, float high) {
    return fitReach(centre, half, half, low, high);
}

engine::Vec2 keepFloatInside(engine::Vec2 centre, const FloatUp& path, engine::Rect area) {
    const float halfWidth = std::max(path.swollen.width, path.rest.width) / 2;
    const float below = std::max(path.swollen.height, path.rest.height) / 2;
    const float above = std::max(path.swollen.height / 2, path.rise + path.rest.height / 2);
    return {fitSpan(centre.x, halfWidth, area.minX(), area.maxX()),
            fitReach(centre.y, below, above, area.minY(), area.maxY())};
}

engine::Rect belowTop(engine::Rect visible, float top) {
    const float height = std::clamp(top - visible.minY(), 0.0f, visible.size.height);
    return {visible.origin.x, visible.origin.y, visible.size.width, height};
}
