// Enlarging the canvas into the window.
#include "engine/render/CanvasStretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Past this the canvas is drawn at the design's scale; at or below it the window is drawn
// straight, as it always was (a float scale of exactly one may come out a hair above).
constexpr float kLargest = 1.001f;

// The two canvas pixels a window pixel along one axis blends, and the second's weight of 256.
struct Tap {
    int first, second;
    uint32_t weight;
};

Tap tapAt(int windowPixel, float factor, int canvasSide) {
    const double at = (windowPixel + 0.5) / factor - 0.5;
    if (at <= 0) return {0, 0, 0};
    const int first = std::min(static_cast<int>(at), canvasSide - 1);
    const int second = std::min(first + 1, canvasSide - 1);
    const auto weight = static_cast<uint32_t>(std::lround((at - first) * 256));
    return {first, second, std::min<uint32_t>(weight, 256)};
}

// Blends two pixels, two channels at a time (the even bytes, then the odd ones).
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    constexpr uint32_t kEven = 0x00FF00FF;
    const uint32_t keep = 256 - weight;
    const uint32_t even = (((a & kEven) * keep + (b & kEven) * weight) >> 8) & kEven;
    const uint32_t odd = ((((a >> 8) & kEven) * keep + ((b >> 8) & kEven) * weight) >> 8) & kEven;
    return even | (odd << 8);
}

}  // namespace

float canvasFactor(float viewportScale) {
    return viewportScale > kLargest ? viewportScale : 1;
}

int canvasSide(int pixels, float factor) {
    return std::max(1, static_cast<int>(std::ceil(pixels / factor - 1e-4)));
}

PixelRect windowAreaOf(const PixelRect& changed, float factor, const PixelRect& window) {
    if (changed.empty()) return {};
    // A window pixel takes the canvas pixels either side of its centre mapped back, so a
    // canvas pixel reaches the window pixels whose centres map within one pixel of it.
    const int x0 = static_cast<int>(std::floor((changed.x - 1 + 0.5) * factor - 0.5));
    const int y0 = static_cast<int>(std::floor((changed.y - 1 + 0.5) * factor - 0.5));
    const int x1 = static_cast<int>(std::ceil((changed.x + changed.w + 0.5) * factor - 0.5)) + 1;
    const int y1 = static_cast<int>(std::ceil((changed.y + changed.h + 0.5) * factor - 0.5)) + 1;
    return intersect(PixelRect{x0, y0, x1 - x0, y1 - y0}, window);
}

void stretchCanvas(const PixelGrid& canvas, const PixelGrid& window, float factor,
                   const PixelRect& area) {
    const PixelRect inside = intersect(area, PixelRect{0, 0, window.width, window.height});
    if (inside.empty()) return;
    std::vector<Tap> across(static_cast<size_t>(inside.w));
    for (int x = 0; x < inside.w; ++x)
        across[static_cast<size_t>(x)] = tapAt(inside.x + x, factor, canvas.width);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const Tap down = tapAt(y, factor, canvas.height);
        const uint32_t* upper = canvas.pixels + static_cast<std::ptrdiff_t>(down.first) * canvas.pitch;
        const uint32_t* lower = canvas.pixels + static_cast<std::ptrdiff_t>(down.second) * canvas.pitch;
        uint32_t* out = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch + inside.x;
        for (const Tap& t : across) {
            const uint32_t top = mix(upper[t.first], upper[t.second], t.weight);
            const uint32_t bottom = mix(lower[t.first], lower[t.second], t.weight);
            *out++ = mix(top, bottom, down.weight);
        }
    }
}

}  // namespace engine
