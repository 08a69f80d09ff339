// Runs every node's actions once per director step (the fixed 1/60 s). Actions started during
// a step first move in the next one; removal during a step is deferred, so callbacks may stop or
// start any action.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void beginFrame() { ++frame_; }
    void update(float dt);

    // Starts the action on the target at once; it first steps in the next frame.
    void addAction(Ref<Action> action, Node* target, bool paused);
    // Removing an action calls its stop().
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target) { target->actionsPaused_ = true; }
    void resumeTarget(Node* target) { target->actionsPaused_ = false; }
    bool isTargetPaused(const Node* target) const { return target->actionsPaused_; }

  private:
    struct Entry {
        Ref<Action> action;
        Node* target;  // the action holds it
        uint64_t startFrame;
        bool removed;
    };
    void finish(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
