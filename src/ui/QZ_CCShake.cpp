// The shake action.
#include "ui/QZ_CCShake.h"

#include <cstdlib>

namespace {

// One draw of the process-wide generator in [0, 1).
float unitDraw() {
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

}  // namespace

engine::Ref<QZ_CCShake> QZ_CCShake::createWithStrength(float duration, float strengthX,
                                                       float strengthY) {
    return engine::Ref(new QZ_CCShake(duration, strengthX, strengthY));
}

void QZ_CCShake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void QZ_CCShake::update(float t) {
    // The x draw always comes before the y draw.
    const float dx = (unitDraw() * 2 * strengthX_ - strengthX_) * t;
    const float dy = (unitDraw() * 2 * strengthY_ - strengthY_) * t;
    target_->setPosition(start_ + engine::Vec2{dx, dy});
}

void QZ_CCShake::stop() {
    if (target_) target_->setPosition(start_);
    ActionInterval::stop();
}
