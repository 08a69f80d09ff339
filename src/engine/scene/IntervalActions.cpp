// The timed actions on one property.
#include "engine/scene/IntervalActions.h"

#include <cmath>

namespace engine {

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Exactly at the end whatever the rounding of delta * t; eased t may overshoot past 1.
    if (t == 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    target_->setPosition(start_ + delta_ * t);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which reads start_. Each start works out the distance again from
    // where the node then stands, and MoveBy::update does the rest.
    delta_ = end_ - start_;
}

Vec2 bezierAt(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    // The four weights sum to 1 for any t; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    float u = 1 - t;
    return a * (u * u * u) + b * (3 * t * u * u) + c * (3 * t * t * u) + d * (t * t * t);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierBy::update(float t) {
    // The curve starts at zero because config_ holds offsets; start_ is added afterwards.
    Vec2 p = bezierAt({}, config_.controlPoint1, config_.controlPoint2, config_.endPosition, t);
    target_->setPosition(start_ + p);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // Turns absolute points into the offsets BezierBy::update expects. absolute_ stays untouched,
    // so a later start from another position converts correctly again.
    config_ = {absolute_.controlPoint1 - start_, absolute_.controlPoint2 - start_,
               absolute_.endPosition - start_};
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The end is fixed from the scale just read: a node at 2 scaled by 1.5 ends at 3, and running
    // the action again takes it to 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // Drops whole turns but keeps the sign, so update counts from the reduced angle. From 350 to
    // 10 the difference is -340, which becomes +20, and the node finishes at 370, the same heading
    // as 10.
    start_ = std::fmod(start_, 360.0f);
    float diff = std::fmod(end_, 360.0f) - start_;
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    delta_ = diff;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // Computed in float and rounded to the nearest step: halfway from 255 to 0 gives 127.5, stored
    // as 128.
    float v = start_ + (static_cast<float>(end_) - start_) * t;
    target_->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    // Replaces the opacity FadeTo has just read, so it has to come after the base call.
    start_ = 0;
}

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    start_ = 255;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    // Position within the current hop, 0 to 1. The parabola 4 * frac * (1 - frac) peaks at 1 in
    // the middle: with 2 jumps, t = 0.25 gives frac 0.5 and the full height. At t = 1 frac is 0,
    // so the node lands on delta.
    float frac = std::fmod(t * jumps_, 1.0f);
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(start_ + Vec2{delta_.x * t, y});
}

}  // namespace engine
