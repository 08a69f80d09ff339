// The action bases: an action holds its target while it runs. Interval actions map elapsed
// time to a fraction t in [0, 1] and always finish with update(1); instant ones act once.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Action : public RefCounted {
  public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called once when the action ends or is stopped early; lets go of the target.
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return true; }
    // Advances by dt seconds of frame time.
    virtual void step(float dt) = 0;
    // Sets the state for the fraction t of the action.
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return target_.get(); }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Ref<Node> target_;

  private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

class ActionInterval : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
    // Elapsed time in double so that 60 steps of 1/60 s reach a 1 s duration.
    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
  public:
    void step(float) override { update(1); }

  protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

}  // namespace engine
