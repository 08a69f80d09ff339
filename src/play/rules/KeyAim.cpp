// Aiming with held keys.
#include "play/rules/KeyAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "play/rules/Aim.h"

float keyAimLimit(engine::Vec2 guide, float windowWidth) {
    // The smaller of the two corner angles wins, so the symmetric range turnedKeyAim clamps to
    // stays within both corners when the guide stands off centre.
    const float left = -aimAngle(guide, {0.0f, kDangerLineY});
    const float right = aimAngle(guide, {windowWidth, kDangerLineY});
    return std::min(left, right);
}

engine::Vec2 keyAimPoint(engine::Vec2 guide, float angle, float windowWidth) {
    const double radians = static_cast<double>(angle) * std::numbers::pi / 180.0;
    // The tangent scales the height between guide and danger line: 0 degrees gives guide.x, 45
    // degrees shifts x by that whole height.
    const double x = guide.x + (kDangerLineY - guide.y) * std::tan(radians);
    return {static_cast<float>(std::clamp(x, 0.0, static_cast<double>(windowWidth))), kDangerLineY};
}

float turnedKeyAim(float angle, int direction, bool fine, float dt, float limit) {
    const float speed = fine ? kKeyAimFineSpeed : kKeyAimSpeed;
    return std::clamp(angle + static_cast<float>(direction) * speed * dt, -limit, limit);
}
