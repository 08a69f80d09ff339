// Enlarging the canvas into the window.
#include "engine/render/CanvasStretch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Past this the canvas is drawn at the design's scale; at or below it the window is drawn
// straight, as it always was (a float scale of exactly one may come out a hair above).
constexpr float kLargest = 1.001f;

// Along a canvas side of two or more pixels the second pixel is always the one after the first
// (at the far edge the last two, all the weight on the last), so a window pixel's two canvas
// pixels are read together.
CanvasStretch::Tap tapAt(int windowPixel, float factor, int canvasSide) {
    if (canvasSide < 2) return {0, 0, 0};
    const double at = (windowPixel + 0.5) / factor - 0.5;
    if (at <= 0) return {0, 1, 0};
    const int first = static_cast<int>(at);
    if (first >= canvasSide - 1) return {canvasSide - 2, canvasSide - 1, 256};
    const long weight = std::lround((at - first) * 256);
    return {first, first + 1, static_cast<uint16_t>(std::min<long>(weight, 256))};
}

std::vector<CanvasStretch::Tap> tapsAlong(int windowSide, float factor, int canvasSide) {
    std::vector<CanvasStretch::Tap> taps(static_cast<size_t>(windowSide));
    for (int i = 0; i < windowSide; ++i)
        taps[static_cast<size_t>(i)] = tapAt(i, factor, canvasSide);
    return taps;
}

// o = (a * keep + b * take) / 256, byte by byte: every byte of a changed window area passes
// through here, in a loop the compiler turns into vector code.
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

// The same blend of two pixels, by one column's weights.
uint32_t blendPixel(uint32_t a, uint32_t b, const CanvasStretch::Weights& w) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t x = (a >> (8 * k)) & 0xFF, y = (b >> (8 * k)) & 0xFF;
        out |= ((x * w[static_cast<size_t>(k)] + y * w[static_cast<size_t>(k) + 4]) >> 8)
               << (8 * k);
    }
    return out;
}

// One canvas row enlarged across. With the two pixels of each column side by side in the row
// (`pairs`), two columns are blended at once in SSE2's 16-bit lanes.
void enlargeAcross(const uint32_t* from, const CanvasStretch::Tap* taps,
                   const CanvasStretch::Weights* weights, bool pairs, uint32_t* out,
                   size_t pixels) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; pairs && i + 2 <= pixels; i += 2) {
        const __m128i one = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + taps[i].first)), zero);
        const __m128i two = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + taps[i + 1].first)), zero);
        const __m128i a = _mm_mullo_epi16(
            one, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[i].data())));
        const __m128i b = _mm_mullo_epi16(
            two, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights[i + 1].data())));
        const __m128i sum =
            _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, zero));
    }
#else
    (void)pairs;
#endif
    for (; i < pixels; ++i) {
        out[i] = blendPixel(from[taps[i].first], from[taps[i].second], weights[i]);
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
      down_(tapsAlong(windowHeight, factor, canvasHeight)),
      weightsAcross_(across_.size()),
      pairs_(canvasWidth >= 2) {
    for (size_t x = 0; x < across_.size(); ++x) {
        for (size_t k = 0; k < 4; ++k) {
            weightsAcross_[x][k] = static_cast<uint16_t>(256 - across_[x].weight);
            weightsAcross_[x][k + 4] = across_[x].weight;
        }
    }
    for (auto& row : rows_) row.resize(across_.size());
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
    uint32_t* out = rows_[lastRow_].data();
    const auto at = static_cast<size_t>(x);
    enlargeAcross(canvas.pixels + static_cast<std::ptrdiff_t>(row) * canvas.pitch, &across_[at],
                  &weightsAcross_[at], pairs_, out, static_cast<size_t>(width));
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
