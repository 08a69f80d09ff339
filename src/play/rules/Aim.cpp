// Aiming arithmetic, with the precision the barrel has always turned with.
#include "play/rules/Aim.h"

#include <cmath>

namespace {
// The shipped game divides by this short pi, so a vertical aim is 0.0001 degrees off.
constexpr double kShortPi = 3.14159;
}  // namespace

float aimAngle(engine::Vec2 guide, engine::Vec2 touch) {
    const float dx = touch.x - guide.x;
    const float q = (touch.y - guide.y) / dx;
    const float a = std::atan(q) * 180.0f;
    const double degrees = static_cast<double>(a) / kShortPi;
    return static_cast<float>(dx >= 0.0f ? 90.0 - degrees : -(degrees + 90.0));
}

bool inAimingArea(engine::Vec2 touch, float windowWidth, float windowHeight) {
    const float top = kDangerLineY + windowHeight / 1.5f;
    return touch.x >= 0.0f && touch.x <= windowWidth && touch.y >= kDangerLineY && touch.y <= top;
}

engine::Vec2 shotDirection(engine::Vec2 shootPoint, engine::Vec2 release) {
    const float dx = release.x - shootPoint.x;
    const float dy = release.y - shootPoint.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f) return engine::Vec2(0.0f, 1.0f);
    return engine::Vec2(dx / length, dy / length);
}
