// A timed jitter of a node around where it stood when the shake began: uniform in
// [-strength, +strength) per axis, growing linearly with the elapsed fraction, and back at the
// start position when it ends or is stopped.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

class QZ_CCShake : public engine::ActionInterval {
  public:
    static engine::Ref<QZ_CCShake> create(float duration, float strength) {
        return createWithStrength(duration, strength, strength);
    }
    static engine::Ref<QZ_CCShake> createWithStrength(float duration, float strengthX,
                                                      float strengthY);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

  private:
    QZ_CCShake(float duration, float strengthX, float strengthY)
        : ActionInterval(duration), strengthX_(strengthX), strengthY_(strengthY) {}
    float strengthX_;
    float strengthY_;
    engine::Vec2 start_;
};
