// A timed move by a distance that adds itself to the node's position frame by frame, so the
// board's movements that overlap (the descent, a lift after a clear, a catch-up pull) add up
// instead of the latest one overwriting the others.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

class BoardShift : public engine::ActionInterval {
  public:
    static engine::Ref<BoardShift> create(float duration, engine::Vec2 delta);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

  private:
    BoardShift(float duration, engine::Vec2 delta) : ActionInterval(duration), delta_(delta) {}
    engine::Vec2 delta_;
    engine::Vec2 applied_;  // the part of delta_ already added to the position
};
