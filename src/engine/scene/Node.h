// The scene-graph node: a tree with local z-order, tags, a transform (position, anchor, content
// size, scale, clockwise rotation), visibility, opacity and colour that may cascade to children,
// enter/exit callbacks, and the node's own actions and timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;

inline constexpr int kInvalidTag = -1;
inline constexpr unsigned kRepeatForever = 0xfffffffeu;

// The opacity and colour a node is drawn with once its ancestors' cascades are applied.
struct Tint {
    uint8_t opacity = 255;
    Color3B color = colors::white;
};

class Node : public RefCounted {
  public:
    static Ref<Node> create() { return makeRef<Node>(); }
    Node();
    ~Node() override;

    // The C++ class name, for the JSON tree dump.
    virtual const char* typeName() const { return "Node"; }

    // [SECTION] tree
    // Children are kept in drawing order: by local z, equal z in the order they were added.
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int z);
    virtual void addChild(Ref<Node> child, int z, int tag);
    Node* getParent() const { return parent_; }
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    // Cleanup stops the removed subtree's actions and timers and drops its touch handlers.
    void removeFromParent(bool cleanup = true);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void reorderChild(Node* child, int z);
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    bool isRunning() const { return running_; }
    // Stops actions and timers of this node and its subtree.
    virtual void cleanup();

    // [SECTION] lifecycle, called down the tree when the node joins or leaves a running scene
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();

    // [SECTION] transform
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    // Fractions of the content size; (0.5, 0.5) is the centre.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their lower left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // Maps this node's space to its parent's, and to the world (the scene's space).
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle in the parent's space (bounding box when rotated).
    Rect getBoundingBox() const;

    // [SECTION] appearance
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor is visible.
    bool isVisibleInTree() const;
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    // When enabled, children are drawn with this node's opacity (colour) multiplied in.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // [SECTION] drawing
    // Draws this node and its subtree; parentWorld maps the parent's space to the world.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, const Tint& parent);
    // Draws this node alone with its world transform and its cascaded tint.
    virtual void draw(Renderer& renderer, const AffineTransform& world, const Tint& tint);

    // [SECTION] actions
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // [SECTION] timers
    using TimerCallback = std::function<void(float)>;
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // A keyed timer; the callback gets the time since it last fired. repeat counts extra runs.
    void schedule(TimerCallback cb, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(TimerCallback cb, float delay, const std::string& key);
    // Member-function timers, keyed by the member function.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, memberKey(method), interval,
                 repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        schedule(method, 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(memberKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(memberKey(method));
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllSelectors();
    // Stops this node's timers and actions until resumed; they are kept. The pause lasts
    // through leaving and re-entering the scene, and a resume takes effect only while the
    // node is in the running scene, so a node outside it is never called.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    bool isSchedulerAndActionsPaused() const { return timersPaused_; }

    // [SECTION] inspection
    // Adds this node's own fields to its JSON dump (children are added by dumpTree).
    virtual void dumpFields(nlohmann::json& out) const;

  private:
    friend class Scheduler;
    friend class ActionManager;
    friend class TouchDispatcher;

    template <class M>
    static std::string memberKey(M method) {
        std::string key = "member:";
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&method);
        static const char* hex = "0123456789abcdef";
        for (size_t i = 0; i < sizeof(method); ++i) {
            key += hex[bytes[i] >> 4];
            key += hex[bytes[i] & 15];
        }
        return key;
    }
    void insertChild(Ref<Node> child);
    void detachChild(size_t index, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }
    void setTimersAndActionsPaused(bool paused);

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    int tag_ = kInvalidTag;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform localTransform_;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_ = colors::white;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool pausedByCaller_ = false;
    // Bookkeeping owned by the scheduler, the action manager and the touch dispatcher.
    bool timersPaused_ = false;
    bool actionsPaused_ = false;
    int timerCount_ = 0;
    int actionCount_ = 0;
    bool touchRegistered_ = false;
};

}  // namespace engine
