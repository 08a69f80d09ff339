// Drawing a turned or tilted picture pixel by pixel.
#include "engine/render/TiltedQuad.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Corners within this of where a parallelogram puts them are taken as on it: sprites' corners
// come from one affine transform, so only float rounding separates them.
constexpr float kSlack = 0.01f;

bool near(float a, float b) {
    return std::fabs(a - b) < kSlack;
}

// Whether the edge from a to b moves along one picture axis only, as a sprite's edges do.
bool alongOneAxis(const TiltedCorner& a, const TiltedCorner& b) {
    return near(a.u, b.u) || near(a.v, b.v);
}

// Picture points in whole numbers of 1/65536 texel.
constexpr int kFraction = 16;

int64_t fixed(double texels) {
    const double scaled = texels * (1 << kFraction);
    return static_cast<int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);  // to the nearest
}

// A picture point as a linear function of the pixel centre: at + dx * x + dy * y.
struct Linear {
    double at, dx, dy;
    double of(double x, double y) const { return at + dx * x + dy * y; }
};

struct Mapping {
    Linear u, v;
};

// Inverts the quad's corners: which picture point each window point shows.
std::optional<Mapping> mappingOf(const TiltedQuad& q) {
    const double e1x = q.alongS.x - q.origin.x, e1y = q.alongS.y - q.origin.y;
    const double e2x = q.alongT.x - q.origin.x, e2y = q.alongT.y - q.origin.y;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-9) return std::nullopt;  // no area: nothing to draw
    // s and t, how far along each edge a window point lies.
    const Linear s{(q.origin.y * e2x - q.origin.x * e2y) / det, e2y / det, -e2x / det};
    const Linear t{(q.origin.x * e1y - q.origin.y * e1x) / det, -e1y / det, e1x / det};
    auto along = [&](double from, double toS, double toT) {
        const double ds = toS - from, dt = toT - from;
        return Linear{from + s.at * ds + t.at * dt, s.dx * ds + t.dx * dt, s.dy * ds + t.dy * dt};
    };
    return Mapping{along(q.origin.u, q.alongS.u, q.alongT.u),
                   along(q.origin.v, q.alongS.v, q.alongT.v)};
}

// The whole x with lo <= at + d * x < hi narrow [from, to]; false when none is left. They are
// one run: its ends are found in floating point, then settled in whole numbers, so whether a
// pixel is drawn never depends on where the clip starts.
bool narrowTo(int64_t at, int64_t d, int64_t lo, int64_t hi, int64_t& from, int64_t& to) {
    if (d == 0) return at >= lo && at < hi;
    auto inside = [&](int64_t x) { return at + d * x >= lo && at + d * x < hi; };
    double a = static_cast<double>(lo - at) / static_cast<double>(d);
    double b = static_cast<double>(hi - at) / static_cast<double>(d);
    if (a > b) std::swap(a, b);
    from = std::max(from, static_cast<int64_t>(std::ceil(a)) - 1);
    to = std::min(to, static_cast<int64_t>(std::floor(b)) + 1);
    while (from <= to && !inside(from)) ++from;
    while (to >= from && !inside(to)) --to;
    return from <= to;
}

// The picture points a quad shows on one axis, in fixed point: lo <= p < hi, within the picture.
struct TexelRange {
    int64_t lo, hi;
};

TexelRange rangeOf(float a, float b, float c, int size) {
    return {std::max<int64_t>(0, fixed(std::min({a, b, c}))),
            std::min<int64_t>(int64_t{size} << kFraction, fixed(std::max({a, b, c})))};
}

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFF;
}

uint32_t packed(uint32_t r, uint32_t g, uint32_t b, uint32_t a, const PixelLayout& out) {
    uint32_t result = r << out.red | g << out.green | b << out.blue;
    if (out.alpha >= 0) result |= a << out.alpha;
    return result;
}

bool untinted(const TiltedQuad& q) {
    return q.red == 255 && q.green == 255 && q.blue == 255 && q.alpha == 255;
}

// One texel over one pixel, with the arithmetic SDL's own blits use, so a tilted sprite blends
// as a straight one does.
uint32_t blended(uint32_t texel, uint32_t pixel, const TiltedQuad& q, const PixelLayout& out) {
    uint32_t a = channel(texel, 24), r = channel(texel, 16), g = channel(texel, 8);
    uint32_t b = channel(texel, 0);
    if (!untinted(q)) {
        a = a * q.alpha / 255, r = r * q.red / 255, g = g * q.green / 255, b = b * q.blue / 255;
    }
    // Most of a sprite is solid: it covers the pixel with its own colour.
    if (a == 255 && !q.additive) return packed(r, g, b, 255, out);
    r = r * a / 255, g = g * a / 255, b = b * a / 255;
    uint32_t dr = channel(pixel, out.red), dg = channel(pixel, out.green);
    uint32_t db = channel(pixel, out.blue);
    uint32_t da = out.alpha < 0 ? 0 : channel(pixel, out.alpha);
    if (q.additive) {
        dr = std::min(255u, r + dr), dg = std::min(255u, g + dg), db = std::min(255u, b + db);
    } else {
        dr = r + (255 - a) * dr / 255, dg = g + (255 - a) * dg / 255;
        db = b + (255 - a) * db / 255, da = a + (255 - a) * da / 255;
    }
    return packed(dr, dg, db, da, out);
}

// One row's pixels from `first` to `last`, the picture point starting at (u, v): each texel
// not wholly clear is put over its pixel by `over(texel, pixel)`.
template <typename Over>
void drawRow(uint32_t* row, int64_t first, int64_t last, int64_t u, int64_t v, int64_t du,
             int64_t dv, const TexelPlane& picture, Over over) {
    const uint32_t* texels = picture.texels;
    const int64_t pitch = picture.pitch;
    for (int64_t x = first; x <= last; ++x, u += du, v += dv) {
        const uint32_t texel = texels[(v >> kFraction) * pitch + (u >> kFraction)];
        if ((texel >> 24) == 0) continue;  // clear: the pixel stays as it is
        row[x] = over(texel, row[x]);
    }
}

// The four channels of a pixel laid out as a texel, one to each 16-bit lane, so one multiply
// weighs them all and no product spills into its neighbour (255 * 255 < 2^16).
constexpr uint64_t kLaneLow = 0x00FF00FF00FF00FFull;

uint64_t lanes(uint32_t pixel) {
    const uint64_t p = pixel;
    return (p & 0xFF) | (p & 0xFF00) << 8 | (p & 0xFF0000) << 16 | (p & 0xFF000000) << 24;
}

uint32_t packedLanes(uint64_t l) {
    return static_cast<uint32_t>((l & 0xFF) | (l >> 8 & 0xFF00) | (l >> 16 & 0xFF0000) |
                                 (l >> 24 & 0xFF000000));
}

// Each lane's whole part of a fraction of 255, exactly as `x / 255` for x up to 255 * 255.
uint64_t lanesOver255(uint64_t x) {
    return (x + 0x0001000100010001ull + (x >> 8 & kLaneLow)) >> 8 & kLaneLow;
}

// Whether blendedOver below gives what blended does: the pixels keep their channels where a
// texel does (0xAARRGGBB, or without alpha), and the texel goes over them as it is.
bool laidOutAsTexels(const PixelLayout& out, const TiltedQuad& q) {
    return out.red == 16 && out.green == 8 && out.blue == 0 && (out.alpha == 24 || out.alpha < 0) &&
           untinted(q) && !q.additive;
}

// blended for an untinted texel over a pixel laid out as texels are, all channels at once:
// the same sums, so the same pixel to the bit. Without alpha in the pixels, their top byte is
// left clear as blended leaves it.
uint32_t blendedOver(uint32_t texel, uint32_t pixel, uint32_t kept) {
    const uint32_t a = texel >> 24;
    if (a == 255) return texel & kept;
    // The texel's own channels weighed by its opacity, its alpha lane standing for 255 (so it
    // weighs to the opacity itself); the pixel's by what the texel lets through.
    const uint64_t source = lanesOver255(lanes(texel | 0xFF000000u) * a);
    const uint64_t below = lanesOver255(lanes(pixel & kept) * (255 - a));
    return packedLanes(source + below) & kept;
}

// A row of an untinted sprite over pixels laid out as texels (blendedOver's case).
void drawRowOver(uint32_t* row, int64_t first, int64_t last, int64_t u, int64_t v, int64_t du,
                 int64_t dv, const TexelPlane& picture, uint32_t kept) {
#if defined(__SSE2__)
    // Four pixels at a time: their texels fetched one by one, then weighed together, each
    // channel in a 16-bit lane, with the very sums of blendedOver.
    const uint32_t* texels = picture.texels;
    const int64_t pitch = picture.pitch;
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i keep = _mm_set1_epi32(static_cast<int>(kept));
    auto over255 = [one](__m128i x) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
    };
    // Two pixels' channels, one to a lane: the texels' weighed by their opacity (the alpha lane
    // standing for 255), the pixels' by what the texels let through.
    auto weigh = [&](__m128i tex, __m128i pix) {
        __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tex, 0xFF), 0xFF);
        __m128i source = _mm_or_si128(tex, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
        return _mm_add_epi16(over255(_mm_mullo_epi16(source, alpha)),
                             over255(_mm_mullo_epi16(pix, _mm_sub_epi16(full, alpha))));
    };
    for (; first + 3 <= last; first += 4) {
        uint32_t t[4];
        for (uint32_t& texel : t) {
            texel = texels[(v >> kFraction) * pitch + (u >> kFraction)];
            u += du, v += dv;
        }
        if (((t[0] | t[1] | t[2] | t[3]) >> 24) == 0) continue;  // all clear
        const __m128i tex = _mm_set_epi32(int(t[3]), int(t[2]), int(t[1]), int(t[0]));
        auto* at = reinterpret_cast<__m128i*>(row + first);
        const __m128i pix = _mm_and_si128(_mm_loadu_si128(at), keep);
        const __m128i low = weigh(_mm_unpacklo_epi8(tex, zero), _mm_unpacklo_epi8(pix, zero));
        const __m128i high = weigh(_mm_unpackhi_epi8(tex, zero), _mm_unpackhi_epi8(pix, zero));
        const __m128i result = _mm_and_si128(_mm_packus_epi16(low, high), keep);
        // A clear texel leaves its pixel as it is, all four bytes.
        const __m128i clear = _mm_cmpeq_epi32(_mm_srli_epi32(tex, 24), zero);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(clear, _mm_loadu_si128(at)),
                                          _mm_andnot_si128(clear, result)));
    }
#endif
    drawRow(row, first, last, u, v, du, dv, picture,
            [kept](uint32_t texel, uint32_t pixel) { return blendedOver(texel, pixel, kept); });
}

}  // namespace

std::optional<TiltedQuad> tiltedQuadOf(const TiltedCorner (&c)[4]) {
    const TiltedCorner &o = c[0], &s = c[1], &t = c[2], &far = c[3];
    const bool parallelogram = near(o.x + far.x, s.x + t.x) && near(o.y + far.y, s.y + t.y) &&
                               near(o.u + far.u, s.u + t.u) && near(o.v + far.v, s.v + t.v);
    if (!parallelogram || !alongOneAxis(o, s) || !alongOneAxis(o, t)) return std::nullopt;
    return TiltedQuad{o, s, t};
}

PixelRect pixelsAround(const TiltedQuad& q) {
    const float farX = q.alongS.x + q.alongT.x - q.origin.x;
    const float farY = q.alongS.y + q.alongT.y - q.origin.y;
    const float x0 = std::min({q.origin.x, q.alongS.x, q.alongT.x, farX});
    const float x1 = std::max({q.origin.x, q.alongS.x, q.alongT.x, farX});
    const float y0 = std::min({q.origin.y, q.alongS.y, q.alongT.y, farY});
    const float y1 = std::max({q.origin.y, q.alongS.y, q.alongT.y, farY});
    const int left = static_cast<int>(std::floor(x0)) - 1,
              top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
            static_cast<int>(std::ceil(y1)) + 1 - top};
}

TiltedQuad onWholePixels(const TiltedQuad& quad) {
    TiltedQuad snapped = quad;
    for (TiltedCorner* corner : {&snapped.origin, &snapped.alongS, &snapped.alongT}) {
        corner->x = std::round(corner->x), corner->y = std::round(corner->y);
    }
    return snapped;
}

void drawTiltedQuad(const PixelPlane& target, const TexelPlane& picture, const TiltedQuad& q,
                    const PixelRect& clip, TiltedPath path) {
    const std::optional<Mapping> map = mappingOf(q);
    const PixelRect area =
        intersect(intersect(clip, {0, 0, target.width, target.height}), pixelsAround(q));
    if (!map || area.empty()) return;
    const TexelRange us = rangeOf(q.origin.u, q.alongS.u, q.alongT.u, picture.width);
    const TexelRange vs = rangeOf(q.origin.v, q.alongS.v, q.alongT.v, picture.height);
    if (us.lo >= us.hi || vs.lo >= vs.hi) return;
    const int64_t du = fixed(map->u.dx), dv = fixed(map->v.dx);
    const PixelLayout out = target.layout;
    const bool packed = path == TiltedPath::Packed && laidOutAsTexels(out, q);
    const uint32_t kept = out.alpha < 0 ? 0x00FFFFFFu : 0xFFFFFFFFu;
    for (int y = area.y; y < area.y + area.h; ++y) {
        // The picture point at the row's pixel 0; each pixel along adds the same step.
        const double cy = y + 0.5;
        const int64_t uRow = fixed(map->u.of(0.5, cy)), vRow = fixed(map->v.of(0.5, cy));
        int64_t first = area.x, last = area.x + area.w - 1;
        if (!narrowTo(uRow, du, us.lo, us.hi, first, last) ||
            !narrowTo(vRow, dv, vs.lo, vs.hi, first, last)) {
            continue;
        }
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
        const int64_t u = uRow + du * first, v = vRow + dv * first;
        if (packed) {
            drawRowOver(row, first, last, u, v, du, dv, picture, kept);
        } else {
            drawRow(row, first, last, u, v, du, dv, picture,
                    [&](uint32_t texel, uint32_t pixel) { return blended(texel, pixel, q, out); });
        }
    }
}

}  // namespace engine
