// Actions made of actions: sequence, spawn (parallel), repeat n times and repeat forever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/Action.h"

namespace engine {

// Runs its actions one after the other; every one ends with update(1) before the next starts.
class Sequence : public ActionInterval {
  public:
    static Ref<Sequence> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    static Ref<Sequence> create(const std::vector<Ref<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions, float duration);
    void advanceTo(size_t index);
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<float> ends_;  // end of each action as a fraction of the whole
    size_t current_ = 0;
    bool started_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Ref<Spawn> create(std::initializer_list<Ref<FiniteTimeAction>> actions) {
        return create(std::vector<Ref<FiniteTimeAction>>(actions));
    }
    static Ref<Spawn> create(const std::vector<Ref<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Spawn(std::vector<Ref<FiniteTimeAction>> actions, float duration);
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

class Repeat : public ActionInterval {
  public:
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times) {
        return Ref(new Repeat(std::move(action), times));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Repeat(Ref<FiniteTimeAction> action, unsigned times);
    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Never done; the time left over when the inner action ends carries into the next round.
class RepeatForever : public Action {
  public:
    static Ref<RepeatForever> create(Ref<ActionInterval> action) {
        return Ref(new RepeatForever(std::move(action)));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

  private:
    explicit RepeatForever(Ref<ActionInterval> action) : inner_(std::move(action)) {}
    Ref<ActionInterval> inner_;
};

}  // namespace engine
