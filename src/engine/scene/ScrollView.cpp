// Scroll views.
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The glide loses this share of its speed per second (0.95 per frame at 60 frames a second).
constexpr float kGlideKeptPerSecond = 0.046f;
// Below this speed, units per second, the glide ends.
constexpr float kGlideStopSpeed = 30;
// A touch that never went further than this from where it came down is a tap, not a drag.
constexpr float kTapTravel = 12;

float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, Ref<Node> container) {
    Ref<ScrollView> view(new ScrollView(viewSize));
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    view->setContainer(std::move(container));
    return view;
}

ScrollView::ScrollView(Size viewSize) {
    setTouchEnabled(true);
    setViewSize(viewSize);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    Node::setContentSize(size);
}

void ScrollView::setContentSize(Size size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Size{};
}

void ScrollView::setContainer(Ref<Node> container) {
    assert(container);
    if (container_) container_->removeFromParent();
    container_ = std::move(container);
    container_->setIgnoreAnchorPointForPosition(false);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

// [SECTION] offsets

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const {
    Size content = getContentSize();
    return {viewSize_.width - content.width * container_->getScaleX() - roomPastContent_.width,
            viewSize_.height - content.height * container_->getScaleY() - roomPastContent_.height};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, 0};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // Content smaller than the view rests at its lower left.
    return {std::clamp(offset.x, std::min(lo.x, hi.x), hi.x),
            std::clamp(offset.y, std::min(lo.y, hi.y), hi.y)};
}

Vec2 ScrollView::alongDirection(Vec2 v) const {
    switch (direction_) {
        case ScrollDirection::Horizontal:
            return {v.x, 0};
        case ScrollDirection::Vertical:
            return {0, v.y};
        case ScrollDirection::Both:
            break;
    }
    return v;
}

void ScrollView::moveTo(Vec2 offset) {
    container_->setPosition(bounceable_ ? offset : clamped(offset));
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceSeconds);
        return;
    }
    animating_ = false;
    moveTo(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    decelerating_ = false;
    if (!(seconds > 0)) {
        setContentOffset(offset);
        return;
    }
    animating_ = true;
    animateFrom_ = getContentOffset();
    animateTo_ = offset;
    animateTime_ = seconds;
    animateElapsed_ = 0;
}

void ScrollView::animate(float dt) {
    animateElapsed_ += dt;
    float k = std::min(animateElapsed_ / animateTime_, 1.0f);
    if (k >= 1) animating_ = false;
    moveTo(animateFrom_ + (animateTo_ - animateFrom_) * k);
}

void ScrollView::relocateContainer() {
    Vec2 inside = clamped(getContentOffset());
    if (inside != getContentOffset()) setContentOffset(inside, true);
}

void ScrollView::setZoomScale(float scale) {
    if (scale == container_->getScaleX() && scale == container_->getScaleY()) return;
    // Keep the content point at the view's centre where it is.
    Vec2 centre{viewSize_.width / 2, viewSize_.height / 2};
    Vec2 inContent = container_->convertToNodeSpace(convertToWorldSpace(centre));
    container_->setScale(scale);
    Vec2 moved = convertToNodeSpace(container_->convertToWorldSpace(inContent));
    container_->setPosition(container_->getPosition() + (centre - moved));
    if (delegate_) delegate_->scrollViewDidZoom(this);
    moveTo(getContentOffset());
}

float ScrollView::getZoomScale() const {
    return container_->getScaleX();
}

// [SECTION] input

bool ScrollView::containsWorldPoint(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    return local.x >= 0 && local.y >= 0 && local.x <= viewSize_.width &&
           local.y <= viewSize_.height;
}

bool ScrollView::onTouchBegan(Touch& touch) {
    if (!isVisibleInTree() || !containsWorldPoint(touch.getLocation())) return false;
    animating_ = false;
    decelerating_ = false;
    dragging_ = true;
    touchMoved_ = false;
    touchStart_ = touch.getLocation();
    touchTravel_ = 0;
    velocity_ = {};
    dragSinceUpdate_ = {};
    return true;
}

void ScrollView::onTouchMoved(Touch& touch) {
    if (!dragging_) return;
    Vec2 step = alongDirection(convertToNodeSpace(touch.getLocation()) -
                               convertToNodeSpace(touch.getPreviousLocation()));
    touchMoved_ = true;
    touchTravel_ = std::max(touchTravel_, length(touch.getLocation() - touchStart_));
    dragSinceUpdate_ += step;
    moveTo(getContentOffset() + step);
}

void ScrollView::onTouchEnded(Touch& touch) {
    if (!dragging_) return;
    dragging_ = false;
    if (touchMoved_ && length(velocity_) >= kGlideStopSpeed) {
        decelerating_ = true;
    } else {
        relocateContainer();
    }
    touchTravel_ = std::max(touchTravel_, length(touch.getLocation() - touchStart_));
    if (onTap_ && touchTravel_ <= kTapTravel) {
        onTap_(touch.getLocation());
    }
}

void ScrollView::onTouchCancelled(Touch&) {
    dragging_ = false;
    relocateContainer();
}

bool ScrollView::onWheel(Vec2 designPoint, Vec2 delta) {
    if (!isRunning() || !isVisibleInTree() || !containsWorldPoint(designPoint)) return false;
    // A plain wheel scrolls a view that only moves sideways.
    if (direction_ == ScrollDirection::Horizontal && delta.x == 0) delta = {-delta.y, 0};
    animating_ = false;
    decelerating_ = false;
    // Turning the wheel away shows what lies above: the content moves down.
    moveTo(clamped(getContentOffset() + alongDirection(delta * -kWheelStep)));
    return true;
}

// [SECTION] frames

void ScrollView::onEnter() {
    Layer::onEnter();
    Director::instance().addWheelHandler(this);
    scheduleUpdate();
}

void ScrollView::onExit() {
    Director::instance().removeWheelHandler(this);
    dragging_ = decelerating_ = animating_ = false;
    Layer::onExit();
}

void ScrollView::update(float dt) {
    if (!(dt > 0)) return;
    if (dragging_) {
        velocity_ = dragSinceUpdate_ * (1 / dt);
        dragSinceUpdate_ = {};
    } else if (decelerating_) {
        decelerate(dt);
    } else if (animating_) {
        animate(dt);
    }
}

// The glide ends when it is slow or has left the bounds; then the content springs back. The
// step moves by the exact distance the decaying speed covers in dt (the integral of
// v * k^t), so a flick glides as far at 30 frames a second or with uneven frames as at 60.
void ScrollView::decelerate(float dt) {
    const float kept = std::pow(kGlideKeptPerSecond, dt);
    const float travelled = (1 - kept) / -std::log(kGlideKeptPerSecond);  // seconds at full speed
    moveTo(getContentOffset() + velocity_ * travelled);
    velocity_ = velocity_ * kept;
    Vec2 offset = getContentOffset();
    if (length(velocity_) < kGlideStopSpeed || clamped(offset) != offset) {
        decelerating_ = false;
        relocateContainer();
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld, const Tint& parent) {
    if (!isVisible() || !clipping_) {
        Layer::visit(renderer, parentWorld, parent);
        return;
    }
    AffineTransform world = parentWorld.multiply(nodeToParentTransform());
    renderer.pushClip(world.apply(Rect{0, 0, viewSize_.width, viewSize_.height}));
    Layer::visit(renderer, parentWorld, parent);
    renderer.popClip();
}

void ScrollView::dumpFields(nlohmann::json& out) const {
    Layer::dumpFields(out);
    Vec2 offset = getContentOffset();
    out["offsetX"] = offset.x;
    out["offsetY"] = offset.y;
    out["contentW"] = getContentSize().width;
    out["contentH"] = getContentSize().height;
}

}  // namespace engine
