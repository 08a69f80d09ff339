// A timed jitter of a node around the place it started from (screen shakes): the offset on
// each axis is uniform in [-strength, +strength) and grows linearly with the elapsed fraction.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Action.h"

class QZ_CCShake : public engine::ActionInterval {
  public:
    // The same strength on both axes.
    static engine::Ref<QZ_CCShake> create(float duration, float strength) {
        return createWithStrength(duration, strength, strength);
    }
    // nullptr (and a log line) when the duration is negative or a value is not finite.
    static engine::Ref<QZ_CCShake> createWithStrength(float duration, float strengthX,
                                                      float strengthY);

    void startWithTarget(engine::Node* target) override;
    // Draws the x offset, then the y offset, from the process-wide lrand48 generator.
    void update(float t) override;
    // Puts the node back exactly where it started, at the end or when stopped early.
    void stop() override;

  private:
    QZ_CCShake(float duration, float strengthX, float strengthY)
        : ActionInterval(duration), strengthX_(strengthX), strengthY_(strengthY) {}

    float strengthX_;
    float strengthY_;
    engine::Vec2 startPosition_;
};
