// Finding what a frame changes.
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// Around geometry: room for the rounding of its edges to pixels.
constexpr int kMarginPixels = 2;
// Growing around straddling quads; a frame that keeps growing past this is drawn whole.
constexpr int kMaxGrowPasses = 8;

struct Quad {
    const DrawList::Drawn* drawn;
    QuadDrawing how;
    PixelRect pixels;  // those it may touch
};

bool sameCopy(const QuadDrawing::Copy& a, const QuadDrawing::Copy& b) {
    return a.from == b.from && a.at == b.at;
}

bool drawSame(const Quad& a, const Quad& b) {
    const DrawList::Drawn &x = *a.drawn, &y = *b.drawn;
    if (x.texture != y.texture || x.blend != y.blend || !(x.clip == y.clip)) return false;
    if (a.how.copy.has_value() != b.how.copy.has_value()) return false;
    if (a.how.copy) {
        return sameCopy(*a.how.copy, *b.how.copy) && x.corners[0].color == y.corners[0].color;
    }
    if (a.how.onPixels || b.how.onPixels) {
        if (a.how.onPixels != b.how.onPixels) return false;
        for (int i = 0; i < 4; ++i) {
            if (std::memcmp(&x.corners[i].uv, &y.corners[i].uv, sizeof(Vec2)) != 0 ||
                !(x.corners[i].color == y.corners[i].color)) {
                return false;
            }
        }
        return true;
    }
    return std::memcmp(x.corners, y.corners, 4 * sizeof(Vertex)) == 0;
}

size_t hashOf(const Quad& q) {
    const size_t texture = std::hash<const void*>{}(q.drawn->texture);
    if (q.how.copy) {
        const PixelRect& at = q.how.copy->at;
        return texture ^ std::hash<std::int64_t>{}((static_cast<std::int64_t>(at.x) << 32) ^ at.y);
    }
    if (q.how.onPixels) {
        const QuadDrawing::OnPixels& on = *q.how.onPixels;
        const std::string_view bytes(reinterpret_cast<const char*>(&on), sizeof on);
        return texture ^ std::hash<std::string_view>{}(bytes);
    }
    const std::string_view bytes(reinterpret_cast<const char*>(q.drawn->corners),
                                 4 * sizeof(Vertex));
    return texture ^ std::hash<std::string_view>{}(bytes);
}

PixelRect geometryPixels(const DrawList::Drawn& quad, const Viewport& v) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const float x = v.originX + quad.corners[i].position.x * v.scaleX;
        const float y = v.originY - quad.corners[i].position.y * v.scaleY;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const int left = static_cast<int>(std::floor(x0)) - kMarginPixels;
    const int top = static_cast<int>(std::floor(y0)) - kMarginPixels;
    return {left, top, static_cast<int>(std::ceil(x1)) + kMarginPixels - left,
            static_cast<int>(std::ceil(y1)) + kMarginPixels - top};
}

std::vector<Quad> quadsOf(const std::vector<DrawList::Drawn>& drawn, const Viewport& v,
                          const HowDrawn& howDrawn) {
    std::vector<Quad> quads;
    quads.reserve(drawn.size());
    for (const DrawList::Drawn& d : drawn) {
        QuadDrawing how = howDrawn(d.texture, d.corners);
        if (d.blend != BlendMode::Alpha) how.hides = {};  // added light hides nothing
        const PixelRect around = how.copy ? how.copy->at : geometryPixels(d, v);
        quads.push_back({&d, how, intersect(around, d.clip)});
    }
    return quads;
}

// Pairs each new quad with the first old one drawing the same after the last one paired, so
// pairs keep the drawing order; marks which of each side found a pair.
void pairQuads(const std::vector<Quad>& old, const std::vector<Quad>& next,
               std::vector<bool>& oldPaired, std::vector<bool>& nextPaired) {
    // The old quads by hash, each hash's in drawing order: one sorted block, not a map of lists.
    std::vector<std::pair<size_t, size_t>> byHash(old.size());
    for (size_t i = 0; i < old.size(); ++i) byHash[i] = {hashOf(old[i]), i};
    std::sort(byHash.begin(), byHash.end());
    oldPaired.assign(old.size(), false);
    nextPaired.assign(next.size(), false);
    size_t after = 0;  // old quads before this are behind the last pair
    for (size_t j = 0; j < next.size(); ++j) {
        const size_t hash = hashOf(next[j]);
        for (auto i = std::lower_bound(byHash.begin(), byHash.end(), std::pair{hash, after});
             i != byHash.end() && i->first == hash; ++i) {
            if (!drawSame(old[i->second], next[j])) continue;
            oldPaired[i->second] = nextPaired[j] = true;
            after = i->second + 1;
            break;
        }
    }
}

// Whether the quad's pixels are hidden whole by a quad drawn after it the same in both frames.
// From the last such quad back, the pixels they hide show the same in both frames.
std::vector<bool> hiddenLater(const std::vector<Quad>& quads, const std::vector<bool>& paired) {
    std::vector<bool> hidden(quads.size(), false);
    std::vector<PixelRect> hiding;
    for (size_t i = quads.size(); i-- > 0;) {
        for (const PixelRect& h : hiding) {
            if (contains(h, quads[i].pixels)) {
                hidden[i] = true;
                break;
            }
        }
        if (paired[i] && quads[i].how.hides.area() >= QuadDrawing::kLeastHiding) {
            hiding.push_back(intersect(quads[i].how.hides, quads[i].drawn->clip));
        }
    }
    return hidden;
}

// Grows each rectangle over the inexact quads straddling its edge; false when it does not
// settle.
bool growOverStraddlers(std::vector<PixelRect>& rects, const std::vector<PixelRect>& inexact,
                        int maxRects) {
    for (int pass = 0; pass < kMaxGrowPasses; ++pass) {
        bool grown = false;
        for (PixelRect& r : rects) {
            for (const PixelRect& q : inexact) {
                if (intersect(r, q).empty() || contains(r, q)) continue;
                r = unite(r, q);
                grown = true;
            }
        }
        if (!grown) return true;
        rects = mergeDamage(std::move(rects), maxRects);
    }
    return false;
}

}  // namespace

std::optional<std::vector<PixelRect>> frameDamage(const DrawList& shown, const DrawList& next,
                                                  const PixelRect& output, const HowDrawn& howDrawn,
                                                  int maxRects) {
    if (!next.sameCanvasAs(shown)) return std::nullopt;
    const std::vector<DrawList::Drawn> oldDrawn = shown.drawnQuads(output);
    const std::vector<DrawList::Drawn> nowDrawn = next.drawnQuads(output);
    const std::vector<Quad> old = quadsOf(oldDrawn, shown.viewport(), howDrawn);
    const std::vector<Quad> now = quadsOf(nowDrawn, next.viewport(), howDrawn);
    std::vector<bool> oldPaired, nowPaired;
    pairQuads(old, now, oldPaired, nowPaired);
    const std::vector<bool> oldHidden = hiddenLater(old, oldPaired);
    const std::vector<bool> nowHidden = hiddenLater(now, nowPaired);
    std::vector<PixelRect> damage, inexact;
    for (size_t i = 0; i < old.size(); ++i) {
        if (!oldPaired[i] && !oldHidden[i]) damage.push_back(old[i].pixels);
    }
    for (size_t j = 0; j < now.size(); ++j) {
        if (!nowPaired[j] && !nowHidden[j]) damage.push_back(now[j].pixels);
        if (!now[j].how.exactWhenCut && !now[j].pixels.empty()) inexact.push_back(now[j].pixels);
    }
    damage = mergeDamage(std::move(damage), maxRects);
    if (!growOverStraddlers(damage, inexact, maxRects)) return std::nullopt;
    return damage;
}

}  // namespace engine
