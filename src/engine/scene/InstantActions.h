// Actions that act once: call back (with or without the node), show, hide, remove self.
#pragma once

#include <functional>

#include "engine/scene/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static Ref<CallFunc> create(std::function<void()> fn) {
        return Ref(new CallFunc(std::move(fn)));
    }
    void update(float t) override;

  private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::function<void()> fn_;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static Ref<CallFuncN> create(std::function<void(Node*)> fn) {
        return Ref(new CallFuncN(std::move(fn)));
    }
    void update(float t) override;

  private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant {
  public:
    static Ref<Show> create() { return Ref(new Show); }
    void update(float) override { target_->setVisible(true); }
};

class Hide : public ActionInstant {
  public:
    static Ref<Hide> create() { return Ref(new Hide); }
    void update(float) override { target_->setVisible(false); }
};

// Removes the node from its parent with cleanup.
class RemoveSelf : public ActionInstant {
  public:
    static Ref<RemoveSelf> create() { return Ref(new RemoveSelf); }
    void update(float t) override;
};

}  // namespace engine
