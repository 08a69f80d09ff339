// The shake action.
#include "ui/QZ_CCShake.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

// One draw scaled to [-strength, +strength) and then by t. u stays in double: as a float,
// draws near 2^31 would round u up to exactly 1 and leave the half-open range.
float offset(float strength, float t) {
    const double u = static_cast<double>(lrand48()) * 0x1p-31;
    return static_cast<float>((u * 2 * strength - strength) * t);
}

}  // namespace

engine::Ref<QZ_CCShake> QZ_CCShake::createWithStrength(float duration, float strengthX,
                                                       float strengthY) {
    if (!(duration >= 0) || !std::isfinite(duration) || !std::isfinite(strengthX) ||
        !std::isfinite(strengthY)) {
        engine::log("shake: [create] refused duration %g, strength %g x %g", double(duration),
                    double(strengthX), double(strengthY));
        return nullptr;
    }
    return engine::Ref(new QZ_CCShake(duration, strengthX, strengthY));
}

void QZ_CCShake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
}

void QZ_CCShake::update(float t) {
    const float dx = offset(strengthX_, t);
    const float dy = offset(strengthY_, t);  // always after x, so a seed gives one path
    target_->setPosition(startPosition_.x + dx, startPosition_.y + dy);
}

void QZ_CCShake::stop() {
    if (target_) target_->setPosition(startPosition_);
    ActionInterval::stop();
}
