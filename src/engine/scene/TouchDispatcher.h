// Single-touch dispatch. Handlers are asked in priority order (lower first; equal priorities
// newest first); one that claims a touch in onTouchBegan gets its moves and its end, and a
// swallowing claimer hides the touch from every later handler.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

// Implemented by nodes that take touches (layers, menus, game scenes).
class TouchHandler {
  public:
    virtual ~TouchHandler() = default;
    virtual bool onTouchBegan(Touch& touch) = 0;
    // Whether the mouse's right button reaches this handler at all (Touch::isSecondary).
    virtual bool takesSecondaryTouches() const { return false; }
    virtual void onTouchMoved(Touch&) {}
    virtual void onTouchEnded(Touch&) {}
    virtual void onTouchCancelled(Touch&) {}
};

class TouchDispatcher {
  public:
    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // The node must also be a TouchHandler. It is asked only while it is running. Adding a
    // node already registered changes its priority and swallowing.
    void addHandler(Node* node, int priority, bool swallows);
    void removeHandler(Node* node);
    void removeAllHandlers();
    bool hasHandler(const Node* node) const;

    // While disabled (during a scene transition) touches are dropped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatch(TouchPhase phase, Touch& touch);

  private:
    struct Entry : RefCounted {
        Ref<Node> node;
        TouchHandler* handler = nullptr;
        int priority = 0;
        uint64_t order = 0;
        bool swallows = false;
        bool claimed = false;
        bool removed = false;
    };
    void began(Touch& touch);
    void followUp(TouchPhase phase, Touch& touch);

    std::vector<Ref<Entry>> entries_;  // in asking order
    uint64_t nextOrder_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
