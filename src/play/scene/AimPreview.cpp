// The aim preview's path, worked out from the real flight and snap, and its drawing.
#include "play/scene/AimPreview.h"

#include <cmath>
#include <numbers>

#include "engine/Director.h"
#include "engine/Quad.h"
#include "play/rules/Aim.h"
#include "play/rules/GridGeometry.h"
#include "play/scene/GameScene.h"
#include "ui/VisibleRect.h"

namespace {

// Draws a dotted line along the shot's predicted path and a ring round the cell where it would
// rest. Touches only record the aim; each draw call works the path out afresh through refresh, so
// it follows the board and the ready bubble as they are at that moment. The flight runs in the
// board layer's coordinates, while the stored path and ring centre have the layer's offset added
// back. An empty path means nothing is drawn.
constexpr float kDotSpacing = 24.0f;
constexpr float kDotSize = 7.0f;
// Each dot sits in a dark rim, as the guide's do, so the line reads over a pale sky too.
constexpr float kDotRim = 2.0f;
constexpr engine::Color3B kRimColour{40, 25, 12};
// With the 4-wide stroke centred here, the ring's outer edge falls on the bubble radius and its
// inner edge 4 inside it.
constexpr float kRingRadius = static_cast<float>(kBubbleRadius) - 2.0f;
constexpr float kRingWidth = 4.0f;
constexpr int kRingSegments = 24;
constexpr uint8_t kDotOpacity = 220;
constexpr uint8_t kRingOpacity = 230;

// The walls follow the visible rectangle's side midpoints, as the flight's do.
FlightField previewField() {
    const engine::Size win = engine::Director::instance().getWinSize();
    return FlightField{win.width, win.height, VisibleRect::left().x, VisibleRect::right().x};
}

engine::Color4B withOpacity(uint8_t opacity, const engine::Tint& tint) {
    // The product is worked out as int before the division: 220 at a tint opacity of 128 gives
    // 28160 / 255 = 110.
    return engine::tintColor(tint.color, static_cast<uint8_t>(opacity * tint.opacity / 255));
}

void fillSquare(engine::Renderer& renderer, const engine::AffineTransform& world, engine::Vec2 at,
                float size, engine::Color4B colour) {
    engine::Vertex quad[4];
    const float h = size / 2;
    engine::makeQuad(quad, world, engine::Rect{at.x - h, at.y - h, size, size}, engine::QuadUV{},
                     colour);
    renderer.drawQuad(nullptr, quad);
}

}  // namespace

engine::Ref<AimPreview> AimPreview::create(GameScene& scene, std::optional<AimPreviewMode> mode) {
    return engine::makeRef<AimPreview>(scene, mode);
}

void AimPreview::aimAt(engine::Vec2 touch) {
    aiming_ = true;
    touch_ = touch;
}

void AimPreview::stop() {
    aiming_ = false;
    path_.clear();
    cell_.reset();
}

void AimPreview::refresh() {
    // Cleared before the checks, so an early return leaves no line or ring from the previous
    // frame.
    path_.clear();
    cell_.reset();
    // A mode given at creation wins over the player's option, which is otherwise read again on
    // each refresh.
    const AimPreviewMode mode = mode_.value_or(playOptions().aimPreview);
    const Bubble* ready = scene_.getReadyBubble();
    if (!aiming_ || mode == AimPreviewMode::Off || !ready ||
        ready->getBubbleColor() == BUBBLE_IRON || !scene_.isBoardSettled()) {
        return;
    }
    // The release starts the shot at the shooting point in the board's coordinates, as the
    // board stands at that moment, toward the release point.
    const BubbleLayer& board = *scene_.getBubbleLayer();
    const engine::Vec2 offset = board.getPosition();
    board.fillBoardBubbleList(bubbles_);
    turns_.clear();
    const FlightField field = previewField();
    // Only the start point is shifted; the direction comes from two points in the same space, so
    // the offset does not enter into it.
    const ShotMotion motion{kShootPoint - offset, shotDirection(kShootPoint, touch_)};
    const ShotProbe probe =
        probeShot(motion, bubbles_, board.getBoardCells(), field, kProbeFrameLimit, &turns_);
    path_.push_back(kShootPoint);
    // In this mode a shot that rebounds gets a line to its first turn and no ring; one that never
    // rebounds still gets the full path and ring.
    const bool firstOnly = mode == AimPreviewMode::FirstBounce && !turns_.empty();
    for (engine::Vec2 turn : turns_) {
        path_.push_back(turn + offset);
        if (firstOnly) return;
    }
    path_.push_back(probe.stop + offset);
    if (!probe.landed) return;
    cell_ = probe.rest;
    // When the shot follows gold, this centre can lie away from the end of the line, which stops
    // where the flight did.
    cellCentre_ = getPosByRowAndCol(probe.rest.row, probe.rest.col, field.windowHeight) + offset;
}

void AimPreview::draw(engine::Renderer& renderer, const engine::AffineTransform& world,
                      const engine::Tint& tint) {
    refresh();
    if (path_.empty() || tint.opacity == 0) return;
    drawDots(renderer, world, withOpacity(kDotOpacity, tint));
    if (cell_) drawRing(renderer, world, withOpacity(kRingOpacity, tint));
}

// Dots at even steps along the whole line, carried across its corners.
void AimPreview::drawDots(engine::Renderer& renderer, const engine::AffineTransform& world,
                          engine::Color4B colour) const {
    const engine::Color4B rim{kRimColour.r, kRimColour.g, kRimColour.b, colour.a};
    // Starting with a full spacing carried puts the first dot at distance 0, on the shooting
    // point.
    float carried = kDotSpacing;
    for (std::size_t i = 1; i < path_.size(); ++i) {
        const engine::Vec2 from = path_[i - 1], to = path_[i];
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        float at = kDotSpacing - carried;
        for (; at <= length; at += kDotSpacing) {
            const engine::Vec2 dot{from.x + dx * at / length, from.y + dy * at / length};
            fillSquare(renderer, world, dot, kDotSize + 2 * kDotRim, rim);
            fillSquare(renderer, world, dot, kDotSize, colour);
        }
        // Keeps the distance since the last dot. A segment of 60 has dots at 0, 24 and 48 and
        // leaves at = 72, so 60 - 48 = 12 is carried and the next segment's first dot comes at 12.
        // A segment too short for a dot adds its length to the carry.
        carried = length - (at - kDotSpacing);
    }
}

void AimPreview::drawRing(engine::Renderer& renderer, const engine::AffineTransform& world,
                          engine::Color4B colour) const {
    const float inner = kRingRadius - kRingWidth / 2, outer = kRingRadius + kRingWidth / 2;
    auto corner = [&](int i, float r) {
        // Each segment spans 360 / 24 = 15 degrees; corner 24 comes back to the angle of corner 0,
        // which closes the ring.
        const double a = 2.0 * std::numbers::pi * i / kRingSegments;
        return world.apply(cellCentre_ + engine::Vec2(static_cast<float>(std::cos(a)) * r,
                                                      static_cast<float>(std::sin(a)) * r));
    };
    for (int i = 0; i < kRingSegments; ++i) {
        const engine::Vertex quad[4] = {{corner(i, inner), colour, {}},
                                        {corner(i + 1, inner), colour, {}},
                                        {corner(i, outer), colour, {}},
                                        {corner(i + 1, outer), colour, {}}};
        renderer.drawQuad(nullptr, quad);
    }
}
