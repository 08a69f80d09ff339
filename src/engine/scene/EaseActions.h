// Easings that reshape the time of an inner action: sine in, sine out, elastic out.
#pragma once

#include "engine/scene/Action.h"

namespace engine {

// The easing curves themselves, for tests and for game code that eases by hand.
float easeSineIn(float t);
float easeSineOut(float t);
float easeElasticOut(float t, float period);

class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { inner_->update(ease(t)); }

  protected:
    explicit ActionEase(Ref<ActionInterval> inner)
        : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}
    virtual float ease(float t) const = 0;
    Ref<ActionInterval> inner_;
};

class EaseSineIn : public ActionEase {
  public:
    static Ref<EaseSineIn> create(Ref<ActionInterval> inner) { return Ref(new EaseSineIn(inner)); }

  private:
    using ActionEase::ActionEase;
    float ease(float t) const override { return easeSineIn(t); }
};

class EaseSineOut : public ActionEase {
  public:
    static Ref<EaseSineOut> create(Ref<ActionInterval> inner) {
        return Ref(new EaseSineOut(inner));
    }

  private:
    using ActionEase::ActionEase;
    float ease(float t) const override { return easeSineOut(t); }
};

class EaseElasticOut : public ActionEase {
  public:
    static Ref<EaseElasticOut> create(Ref<ActionInterval> inner, float period = 0.3f) {
        return Ref(new EaseElasticOut(inner, period));
    }

  private:
    EaseElasticOut(Ref<ActionInterval> inner, float period)
        : ActionEase(std::move(inner)), period_(period) {}
    float ease(float t) const override { return easeElasticOut(t, period_); }
    float period_;
};

}  // namespace engine
