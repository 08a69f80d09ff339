// The visible rectangle, cached.
#include "ui/VisibleRect.h"

#include <optional>

#include "engine/scene/Director.h"

namespace {

// Returned by reference so that filling it in getVisibleRect and emptying it in forget act on the
// same static.
std::optional<engine::Rect>& cached() {
    static std::optional<engine::Rect> rect;
    return rect;
}

}  // namespace

engine::Rect VisibleRect::getVisibleRect() {
    std::optional<engine::Rect>& rect = cached();
    // Once filled, later changes to the director's origin or size go unnoticed until forget().
    if (!rect) {
        const engine::Director& director = engine::Director::instance();
        rect = engine::Rect{director.getVisibleOrigin(), director.getVisibleSize()};
    }
    return *rect;
}

engine::Vec2 VisibleRect::left() {
    const engine::Rect r = getVisibleRect();
    return {r.minX(), r.midY()};
}

engine::Vec2 VisibleRect::right() {
    const engine::Rect r = getVisibleRect();
    return {r.maxX(), r.midY()};
}

// Rects and points handed out earlier are copies and keep their old values.
void VisibleRect::forget() {
    cached().reset();
}
