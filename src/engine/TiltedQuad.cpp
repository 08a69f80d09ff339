// Drawing a turned or tilted picture pixel by pixel.
#include "engine/TiltedQuad.h"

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

// The pixel centres along a row where lo <= at + d * x < hi, as a range of x widened by a pixel
// each way (the exact test is made pixel by pixel); false when there are none.
bool spanWhere(double at, double d, double lo, double hi, double& from, double& to) {
    if (std::fabs(d) < 1e-12) return at >= lo && at < hi;
    double a = (lo - at) / d, b = (hi - at) / d;
    if (a > b) std::swap(a, b);
    from = std::max(from, a - 1);
    to = std::min(to, b + 1);
    return from <= to;
}

// The picture's pixel range a quad shows, [lo, hi], on one axis.
struct TexelRange {
    float lo, hi;  // the quad's extent in texels: a point shows when lo <= p < hi
    int first, last;
};

TexelRange rangeOf(float a, float b, float c, int size) {
    const float lo = std::min({a, b, c}), hi = std::max({a, b, c});
    return {lo, hi, std::max(0, static_cast<int>(std::floor(lo))),
            std::min(size - 1, static_cast<int>(std::ceil(hi)) - 1)};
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
    const PixelRect area = intersect(clip, {0, 0, target.width, target.height});
    if (!map || area.empty()) return;
    const TexelRange us = rangeOf(q.origin.u, q.alongS.u, q.alongT.u, picture.width);
    const TexelRange vs = rangeOf(q.origin.v, q.alongS.v, q.alongT.v, picture.height);
    if (us.first > us.last || vs.first > vs.last) return;
    // Copies: the pixels written could alias anything read through a reference, so the
    // compiler would read each again for every pixel.
    const TiltedQuad tint = q;
    const PixelLayout out = target.layout;
    const uint32_t* texels = picture.texels;
    const ptrdiff_t texelPitch = picture.pitch;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const double cy = y + 0.5;
        const float uRow = static_cast<float>(map->u.of(0, cy)), ux = static_cast<float>(map->u.dx);
        const float vRow = static_cast<float>(map->v.of(0, cy)), vx = static_cast<float>(map->v.dx);
        double from = area.x, to = area.x + area.w - 1;
        if (!spanWhere(uRow, ux, us.lo, us.hi, from, to) ||
            !spanWhere(vRow, vx, vs.lo, vs.hi, from, to)) {
            continue;
        }
        uint32_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
        for (int x = static_cast<int>(std::ceil(from)); x <= static_cast<int>(to); ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float u = uRow + ux * cx, v = vRow + vx * cx;
            if (u < us.lo || u >= us.hi || v < vs.lo || v >= vs.hi) continue;
            const int iu = std::clamp(static_cast<int>(u), us.first, us.last);
            const int iv = std::clamp(static_cast<int>(v), vs.first, vs.last);
            const uint32_t texel = texels[iv * texelPitch + iu];
            if ((texel >> 24) == 0) continue;  // clear: the pixel stays as it is
            row[x] = blended(texel, row[x], tint, out);
        }
    }
}

}  // namespace engine
