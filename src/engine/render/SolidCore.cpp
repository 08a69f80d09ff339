// Finding the solid middle of a picture.
#include "engine/render/SolidCore.h"

#include <algorithm>

namespace engine {

PixelRect solidCore(const Image& image) {
    if (!image.valid()) return {};
    const int w = image.width, h = image.height;
    // A pixel not fully opaque keeps every inset that still holds it from being solid.
    int inset = 0;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.rgba.data() + static_cast<size_t>(y) * w * 4;
        const int fromTopOrBottom = std::min(y, h - 1 - y);
        if (fromTopOrBottom < inset) continue;  // outside every inset still in question
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 255) continue;
            inset = std::max(inset, std::min({x, w - 1 - x, fromTopOrBottom}) + 1);
        }
    }
    const PixelRect core{inset, inset, w - 2 * inset, h - 2 * inset};
    return core.empty() ? PixelRect{} : core;
}

PixelRect solidPixels(const PixelRect& solid, const PixelRect& from, const PixelRect& at) {
    const PixelRect texels = intersect(solid, from);
    if (texels.empty() || from.w <= 0 || from.h <= 0) return {};
    // A scaled copy may blend a texel with its neighbours: two texels' width of pixels (at
    // least one) to spare at each side.
    const bool scaled = from.w != at.w || from.h != at.h;
    auto spareOf = [scaled](int to, int of) {
        return scaled ? std::max(1, (2 * to + of - 1) / of) : 0;
    };
    const int spareX = spareOf(at.w, from.w), spareY = spareOf(at.h, from.h);
    // Window pixels wholly within the texels, found in whole numbers: a pixel edge at texel
    // offset t lies at at + t * at.w / from.w.
    auto firstAfter = [](int start, int offset, int to, int of) {
        return start + (offset * to + of - 1) / of;  // rounded up
    };
    auto lastBefore = [](int start, int offset, int to, int of) {
        return start + offset * to / of;  // rounded down
    };
    const int x0 = firstAfter(at.x, texels.x - from.x, at.w, from.w) + spareX;
    const int x1 = lastBefore(at.x, texels.x + texels.w - from.x, at.w, from.w) - spareX;
    const int y0 = firstAfter(at.y, texels.y - from.y, at.h, from.h) + spareY;
    const int y1 = lastBefore(at.y, texels.y + texels.h - from.y, at.h, from.h) - spareY;
    const PixelRect pixels{x0, y0, x1 - x0, y1 - y0};
    return pixels.empty() ? PixelRect{} : pixels;
}

}  // namespace engine
