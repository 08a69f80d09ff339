// Merging the rectangles a frame changes.
#include "engine/render/DamageRects.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.empty() || intersect(outer, inner) == inner;
}

PixelRect pixelsCovered(const Rect& world, const Viewport& v) {
    const float x0 = v.originX + world.minX() * v.scaleX;
    const float x1 = v.originX + world.maxX() * v.scaleX;
    const float y0 = v.originY - world.maxY() * v.scaleY;
    const float y1 = v.originY - world.minY() * v.scaleY;
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left,
            static_cast<int>(std::ceil(y1)) - top};
}

namespace {

// Past this many separate rectangles a change is spread all over: their bounds are taken whole
// rather than paired off one join at a time.
constexpr size_t kScattered = 64;

bool meet(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Joins every pair that overlaps or touches, pass after pass until none does; a rectangle grown
// in a pass is checked against the rest at once.
void joinMeeting(std::vector<PixelRect>& rects) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size();) {
                if (!meet(rects[i], rects[j])) {
                    ++j;
                    continue;
                }
                rects[i] = unite(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<long>(j));
                joined = true;
                j = i + 1;
            }
        }
    }
}

// Joins the two whose bounding rectangle adds the least area to theirs.
void joinClosest(std::vector<PixelRect>& rects) {
    size_t bestI = 0, bestJ = 1;
    long bestWaste = std::numeric_limits<long>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            const long waste = unite(rects[i], rects[j]).area() - rects[i].area() - rects[j].area();
            if (waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
        }
    }
    rects[bestI] = unite(rects[bestI], rects[bestJ]);
    rects.erase(rects.begin() + static_cast<long>(bestJ));
}

}  // namespace

std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, int maxRects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
    joinMeeting(rects);
    const size_t most = static_cast<size_t>(std::max(1, maxRects));
    if (rects.size() > kScattered) {
        PixelRect bounds;
        for (const PixelRect& r : rects) bounds = unite(bounds, r);
        return {bounds};
    }
    while (rects.size() > most) {
        joinClosest(rects);
        joinMeeting(rects);
    }
    return rects;
}

bool coversMostOf(const std::vector<PixelRect>& rects, const PixelRect& window, float share) {
    long covered = 0;
    for (const PixelRect& r : rects) covered += intersect(r, window).area();
    return static_cast<double>(covered) > share * static_cast<double>(window.area());
}

}  // namespace engine
