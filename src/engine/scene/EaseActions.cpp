// Easing curves.
#include "engine/scene/EaseActions.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

float easeSineIn(float t) {
    // The cosine of a rounded quarter turn is not exactly 0, so the end returns 1 outright; MoveBy
    // and ScaleTo compare t with exactly 1.
    return t >= 1 ? 1.0f : -std::cos(t * kPi / 2) + 1;
}
float easeSineOut(float t) {
    return t >= 1 ? 1.0f : std::sin(t * kPi / 2);
}

float easeElasticOut(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    // Shifting the sine by a quarter period starts the curve at 0. With period 0.3 it first
    // reaches 1 at t = 0.075 and overshoots to about 1.35 at t = 0.15.
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
