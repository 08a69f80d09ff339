// Enlarging the canvas into the window.
#include "engine/render/CanvasStretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Past this the canvas is drawn at the design's scale; at or below it the window is drawn
// straight, as it always was (a float scale of exactly one may come out a hair above).
constexpr float kLargest = 1.001f;

CanvasStretch::Tap tapAt(int windowPixel, float factor, int canvasSide) {
    const double at = (windowPixel + 0.5) / factor - 0.5;
    if (at <= 0) return {0, 0, 0};
    const int first = std::min(static_cast<int>(at), canvasSide - 1);
    const int second = std::min(first + 1, canvasSide - 1);
    const long weight = std::lround((at - first) * 256);
    return {first, second, static_cast<uint16_t>(std::min<long>(weight, 256))};
}

std::vector<CanvasStretch::Tap> tapsAlong(int windowSide, float factor, int canvasSide) {
    std::vector<CanvasStretch::Tap> taps(static_cast<size_t>(windowSide));
    for (int i = 0; i < windowSide; ++i)
        taps[static_cast<size_t>(i)] = tapAt(i, factor, canvasSide);
    return taps;
}

// o = (a * keep + b * take) / 256, byte by byte: every byte of a changed window area passes
// through here, in loops the compiler turns into vector code.
void blendBytes(const uint32_t* upper, const uint32_t* lower, uint16_t take, uint32_t* out,
                size_t pixels) {
    const auto* a = reinterpret_cast<const uint8_t*>(upper);
    const auto* b = reinterpret_cast<const uint8_t*>(lower);
    auto* o = reinterpret_cast<uint8_t*>(out);
    const auto keep = static_cast<uint16_t>(256 - take);
    for (size_t i = 0; i < pixels * 4; ++i) {
        o[i] = static_cast<uint8_t>((a[i] * keep + b[i] * take) >> 8);
    }
}

void blendBytes(const uint32_t* left, const uint32_t* right, const uint16_t* keep,
                const uint16_t* take, uint32_t* out, size_t pixels) {
    const auto* a = reinterpret_cast<const uint8_t*>(left);
    const auto* b = reinterpret_cast<const uint8_t*>(right);
    auto* o = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < pixels * 4; ++i) {
        o[i] = static_cast<uint8_t>((a[i] * keep[i] + b[i] * take[i]) >> 8);
    }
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

CanvasStretch::CanvasStretch(int windowWidth, int windowHeight, int canvasWidth, int canvasHeight,
                             float factor)
    : across_(tapsAlong(windowWidth, factor, canvasWidth)),
      down_(tapsAlong(windowHeight, factor, canvasHeight)) {
    keepAcross_.resize(across_.size() * 4);
    takeAcross_.resize(across_.size() * 4);
    for (size_t x = 0; x < across_.size(); ++x) {
        for (size_t k = 0; k < 4; ++k) {
            takeAcross_[4 * x + k] = across_[x].weight;
            keepAcross_[4 * x + k] = static_cast<uint16_t>(256 - across_[x].weight);
        }
    }
    for (auto& row : rows_) row.resize(across_.size());
    left_.resize(across_.size());
    right_.resize(across_.size());
}

const uint32_t* CanvasStretch::enlargedRow(const PixelGrid& canvas, int row, int x, int width) {
    for (int i = 0; i < 2; ++i) {
        if (rowOf_[i] == row) {
            lastRow_ = i;
            return rows_[i].data();
        }
    }
    lastRow_ = 1 - lastRow_;
    rowOf_[lastRow_] = row;
    const uint32_t* from = canvas.pixels + static_cast<std::ptrdiff_t>(row) * canvas.pitch;
    const auto w = static_cast<size_t>(width);
    const Tap* taps = &across_[static_cast<size_t>(x)];
    for (size_t i = 0; i < w; ++i) {
        left_[i] = from[taps[i].first];
        right_[i] = from[taps[i].second];
    }
    uint32_t* out = rows_[lastRow_].data();
    blendBytes(left_.data(), right_.data(), &keepAcross_[4 * static_cast<size_t>(x)],
               &takeAcross_[4 * static_cast<size_t>(x)], out, w);
    return out;
}

void CanvasStretch::stretch(const PixelGrid& canvas, const PixelGrid& window,
                            const PixelRect& area) {
    const PixelRect inside = intersect(area, PixelRect{0, 0, window.width, window.height});
    if (inside.empty()) return;
    // Enlarged across first, one canvas row at a time: consecutive window rows blend the same
    // two rows, so each is enlarged once and kept while they are wanted.
    rowOf_[0] = rowOf_[1] = -1;
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        const Tap& down = down_[static_cast<size_t>(y)];
        const uint32_t* upper = enlargedRow(canvas, down.first, inside.x, inside.w);
        const uint32_t* lower = enlargedRow(canvas, down.second, inside.x, inside.w);
        uint32_t* out = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch + inside.x;
        if (down.weight == 0) {
            std::memcpy(out, upper, static_cast<size_t>(inside.w) * 4);
        } else {
            blendBytes(upper, lower, down.weight, out, static_cast<size_t>(inside.w));
        }
    }
}

}  // namespace engine
