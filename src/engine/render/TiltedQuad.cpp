// Drawing a turned or tilted picture pixel by pixel.
#include "engine/render/TiltedQuad.h"

#include <algorithm>
#include <cmath>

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

// The pixels whose centres the quad may hold.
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

// One row's pixels from `first` to `last`, the picture point starting at (u, v).
void drawRow(uint32_t* row, int64_t first, int64_t last, int64_t u, int64_t v, int64_t du,
             int64_t dv, const TexelPlane& picture, const TiltedQuad& q, PixelLayout out) {
    const uint32_t* texels = picture.texels;
    const int64_t pitch = picture.pitch;
    for (int64_t x = first; x <= last; ++x, u += du, v += dv) {
        const uint32_t texel = texels[(v >> kFraction) * pitch + (u >> kFraction)];
        if ((texel >> 24) == 0) continue;  // clear: the pixel stays as it is
        row[x] = blended(texel, row[x], q, out);
    }
}

}  // namespace

std::optional<TiltedQuad> tiltedQuadOf(const TiltedCorner (&c)[4]) {
    const TiltedCorner &o = c[0], &s = c[1], &t = c[2], &far = c[3];
    const bool parallelogram = near(o.x + far.x, s.x + t.x) && near(o.y + far.y, s.y + t.y) &&
                               near(o.u + far.u, s.u + t.u) && near(o.v + far.v, s.v + t.v);
    if (!parallelogram || !alongOneAxis(o, s) || !alongOneAxis(o, t)) return std::nullopt;
    return TiltedQuad{o, s, t};
}

void drawTiltedQuad(const PixelPlane& target, const TexelPlane& picture, const TiltedQuad& q,
                    const PixelRect& clip) {
    const std::optional<Mapping> map = mappingOf(q);
    const PixelRect area =
        intersect(intersect(clip, {0, 0, target.width, target.height}), pixelsAround(q));
    if (!map || area.empty()) return;
    const TexelRange us = rangeOf(q.origin.u, q.alongS.u, q.alongT.u, picture.width);
    const TexelRange vs = rangeOf(q.origin.v, q.alongS.v, q.alongT.v, picture.height);
    if (us.lo >= us.hi || vs.lo >= vs.hi) return;
    const int64_t du = fixed(map->u.dx), dv = fixed(map->v.dx);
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
        drawRow(row, first, last, u, v, du, dv, picture, q, target.layout);
    }
}

}  // namespace engine
