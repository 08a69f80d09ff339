// Rectangles of window pixels a frame changes, and the rule that merges them into the few a
// window redraws and sends to the display.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Whole pixels, y down from the top-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long area() const { return empty() ? 0 : static_cast<long>(w) * h; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect unite(const PixelRect& a, const PixelRect& b);
// Empty when they do not meet.
PixelRect intersect(const PixelRect& a, const PixelRect& b);
bool contains(const PixelRect& outer, const PixelRect& inner);

// The pixels a world rectangle covers through the viewport, partly covered ones included.
PixelRect pixelsCovered(const Rect& world, const Viewport& viewport);

// Rectangles that overlap or touch become one (their bounding rectangle); while more than
// maxRects remain, the two whose bounding rectangle adds the least area to theirs are joined.
// More than 64 separate ones become their bounding rectangle at once. Empty rectangles are
// dropped. The result covers every pixel of the input.
std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, int maxRects);

// Whether redrawing the rectangles costs about what redrawing the whole window does: together
// they cover more than `share` of it.
bool coversMostOf(const std::vector<PixelRect>& rects, const PixelRect& window, float share);

}  // namespace engine
