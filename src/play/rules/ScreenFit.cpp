#include "play/rules/ScreenFit.h"

float fitSpan(float centre, float half, float low, float high) {
    if (2 * half >= high - low) return (low + high) / 2;
    if (centre - half < low) return low + half;
    if (centre + half > high) return high - half;
    return centre;
}

engine::Vec2 keepInside(engine::Vec2 centre, engine::Size size, engine::Rect visible) {
    return {fitSpan(centre.x, size.width / 2, visible.minX(), visible.maxX()),
            fitSpan(centre.y, size.height / 2, visible.minY(), visible.maxY())};
}
