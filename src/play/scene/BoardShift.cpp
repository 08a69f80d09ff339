// The board's additive move.
#include "play/scene/BoardShift.h"

engine::Ref<BoardShift> BoardShift::create(float duration, engine::Vec2 delta) {
    return engine::Ref(new BoardShift(duration, delta));
}

void BoardShift::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    applied_ = engine::Vec2();
}

void BoardShift::update(float t) {
    // Exactly the whole distance at the end, whatever the rounding of delta * t.
    const engine::Vec2 due = t == 1.0f ? delta_ : delta_ * t;
    target_->setPosition(target_->getPosition() + (due - applied_));
    applied_ = due;
}
