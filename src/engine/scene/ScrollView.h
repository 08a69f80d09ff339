// A scrolling window onto a larger container: the container's position is the content
// offset, moved by dragging (with inertia that slows down and springs back into bounds), by
// the mouse wheel, or set by code at once or over a time. Drawing is clipped to the view.
#pragma once

#include <functional>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

// Told of every change of the offset and of the zoom.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer, public WheelHandler {
  public:
    // A plain container (anchor and position at the origin) is made when none is given.
    static Ref<ScrollView> create(Size viewSize, Ref<Node> container = nullptr);
    const char* typeName() const override { return "ScrollView"; }

    void setViewSize(Size size);
    Size getViewSize() const { return viewSize_; }
    // The scrolled content's size is the container's.
    void setContentSize(Size size) override;
    Size getContentSize() const;
    void setContainer(Ref<Node> container);
    // Room past the content's right and top edges that the offset may come to rest in, for
    // content that shows something beyond its own size (a picture standing above its top).
    void setRoomPastContent(Size room) { roomPastContent_ = room; }
    Size getRoomPastContent() const { return roomPastContent_; }
    Node* getContainer() const { return container_.get(); }
    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection getDirection() const { return direction_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }
    void setClippingToBounds(bool clip) { clipping_ = clip; }
    bool isClippingToBounds() const { return clipping_; }
    // Off: offsets are kept inside the bounds at all times.
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isBounceable() const { return bounceable_; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Called with the point (in world units) of a touch that never went more than a few units
    // from where it came down: a tap on the content that nothing above the view took.
    using TapHandler = std::function<void(Vec2)>;
    void setTapHandler(TapHandler handler) { onTap_ = std::move(handler); }

    // [SECTION] the offset (the container's position; (0, 0) shows its lower left corner)
    // Animated moves take a short fixed time; either way the delegate hears of each change.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    Vec2 getContentOffset() const;
    // The offsets that keep the content (and the room past it) covering the view.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Zoom is the container's scale, changed about the view's centre.
    void setZoomScale(float scale);
    float getZoomScale() const;

    // [SECTION] input
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    bool onWheel(Vec2 designPoint, Vec2 delta) override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, const Tint& parent) override;
    void dumpFields(nlohmann::json& out) const override;

    // Design units one wheel step scrolls.
    static constexpr float kWheelStep = 60;
    // Seconds an animated offset change and the spring back into bounds take.
    static constexpr float kBounceSeconds = 0.15f;

  private:
    explicit ScrollView(Size viewSize);
    bool containsWorldPoint(Vec2 world) const;
    Vec2 clamped(Vec2 offset) const;
    // Keeps only the components the direction allows.
    Vec2 alongDirection(Vec2 v) const;
    void moveTo(Vec2 offset);
    void decelerate(float dt);
    void animate(float dt);
    // Springs back into the bounds when outside them.
    void relocateContainer();

    Size viewSize_;
    Ref<Node> container_;
    ScrollDirection direction_ = ScrollDirection::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    bool clipping_ = true;
    bool bounceable_ = true;
    Size roomPastContent_;

    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_;
    float touchTravel_ = 0;  // the furthest the touch has gone from touchStart_
    TapHandler onTap_;
    Vec2 velocity_;         // units per second: of the drag, then of the glide after it
    Vec2 dragSinceUpdate_;  // drag distance since the last frame's update
    bool decelerating_ = false;

    bool animating_ = false;
    Vec2 animateFrom_, animateTo_;
    float animateTime_ = 0, animateElapsed_ = 0;
};

}  // namespace engine
