// The scene-graph node.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine {

namespace {
// Numbers only grow, starting at 1, so whatever was added or reordered last sorts after its
// siblings of equal z.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}
uint8_t mul8(uint8_t a, uint8_t b) {
    // The product is computed as int, so 255 * 255 does not wrap. 255 leaves the other factor
    // unchanged and fractions are cut: 128 with 128 gives 64.
    return static_cast<uint8_t>(a * b / 255);
}
Scheduler& scheduler() {
    return Director::instance().getScheduler();
}
ActionManager& actions() {
    return Director::instance().getActionManager();
}
}  // namespace

Node::Node() = default;

Node::~Node() {
    // Children can outlive this node through references held elsewhere, so their plain parent
    // pointers must not be left dangling.
    for (const Ref<Node>& child : children_) child->parent_ = nullptr;
}

// [SECTION] tree

void Node::addChild(Ref<Node> child) {
    // Keeps the z and tag the child already has, such as a z given by setLocalZOrder() before it
    // had a parent.
    addChild(child, child->localZ_, child->tag_);
}
void Node::addChild(Ref<Node> child, int z) {
    addChild(child, z, child->tag_);
}

void Node::addChild(Ref<Node> child, int z, int tag) {
    assert(child && "addChild of nothing");
    assert(child->parent_ == nullptr && "child already has a parent; remove it first");
    assert(child.get() != this);
    // The z and arrival number must be set before insertChild(), which sorts by them.
    child->localZ_ = z;
    child->tag_ = tag;
    child->parent_ = this;
    child->arrival_ = nextArrival();
    child->markTransformDirty();
    insertChild(child);
    // Under a running parent the child enters at once; otherwise it waits for the parent's
    // onEnter().
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Keeps children sorted by (z, arrival): a new arrival goes after every sibling of equal z.
void Node::insertChild(Ref<Node> child) {
    // The binary search needs the list already in order. With siblings at z 0, 0 and 5, a new
    // child at z 0 goes to index 2, just before the 5.
    auto at = std::upper_bound(children_.begin(), children_.end(), child,
                               [](const Ref<Node>& a, const Ref<Node>& b) {
                                   if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
                                   return a->arrival_ < b->arrival_;
                               });
    children_.insert(at, std::move(child));
}

// When several children share a tag, the first in drawing order is returned.
Node* Node::getChildByTag(int tag) const {
    assert(tag != kInvalidTag);
    for (const Ref<Node>& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::removeFromParent(bool cleanup) {
    // The parent may hold the last reference, so a caller that goes on using the node needs a
    // reference of its own.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

// The child leaves the list before its exit callbacks run, so a callback that walks the
// tree never meets it; the local hold keeps it alive until its callbacks return.
void Node::detachChild(size_t index, bool cleanup) {
    Ref<Node> child = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, paused by onExit(), and they can
    // resume when it is added again.
    if (cleanup) child->cleanup();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Ref<Node>> old;
    // The list is emptied and every parent pointer cleared before any callback runs. Children that
    // a callback adds go into the fresh list and survive this call.
    old.swap(children_);
    for (const Ref<Node>& child : old) child->parent_ = nullptr;
    for (const Ref<Node>& child : old) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
    }
}

void Node::reorderChild(Node* child, int z) {
    assert(child && child->parent_ == this);
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            Ref<Node> keep = children_[i];
            // The child is taken out before its z changes, so insertChild() searches a list that
            // is still sorted. The new arrival number moves it behind its equals even when z stays
            // the same: A, B, C at z 0 become B, C, A after reordering A to 0.
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            keep->localZ_ = z;
            keep->arrival_ = nextArrival();
            insertChild(keep);
            return;
        }
    }
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // With no parent there is no list to sort; the value is used when the node is added.
        localZ_ = z;
    }
}

void Node::cleanup() {
    Ref<Node> keep = this;
    stopAllActions();
    unscheduleAllSelectors();
    if (touchRegistered_) Director::instance().getTouchDispatcher().removeHandler(this);
    // Walks a copy, since a child's cleanup() is virtual and may change the list.
    std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& child : snapshot) child->cleanup();
}

// [SECTION] lifecycle

void Node::onEnter() {
    Ref<Node> keep = this;
    // Set before the children enter, so a child added by one of their callbacks is entered by
    // addChild().
    running_ = true;
    // A pause asked for through pauseSchedulerAndActions() outlasts entering the scene.
    if (!pausedByCaller_) setTimersAndActionsPaused(false);
    std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& child : snapshot) {
        // Skips a child that an earlier sibling's callback removed, and one that is already
        // running, so none enters twice.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& child : snapshot) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    Ref<Node> keep = this;
    // Leaves pausedByCaller_ alone, so onEnter() can tell this pause from one the caller asked
    // for.
    setTimersAndActionsPaused(true);
    running_ = false;
    std::vector<Ref<Node>> snapshot = children_;
    for (const Ref<Node>& child : snapshot) {
        if (child->running_) child->onExit();
    }
}

// [SECTION] transform

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
    markTransformDirty();
}

void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) {
    setScale(sx, scaleY_);
}
void Node::setScaleY(float sy) {
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

// parent <- translate(position) <- [translate(anchor) if ignoring it] <- rotate <- scale
//        <- translate(-anchor)
const AffineTransform& Node::nodeToParentTransform() const {
    // The cache depends on this node's own fields alone, so a moving parent does not make it
    // stale. Any setter that changes one of those fields must mark it dirty.
    if (!transformDirty_) return localTransform_;
    Vec2 anchor = getAnchorPointInPoints();
    // For a 100 by 50 node with anchor 0.5 at position (10, 20), ignoring the anchor puts the
    // pivot at (60, 45) and the unscaled corner at (10, 20). Otherwise the pivot is at (10, 20)
    // and the corner at (-40, -5).
    Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
    AffineTransform m = AffineTransform::translation(origin.x, origin.y);
    if (rotation_ != 0) m = m.multiply(AffineTransform::rotationDegrees(rotation_));
    m = m.multiply(AffineTransform::scaling(scaleX_, scaleY_));
    m = m.multiply(AffineTransform::translation(-anchor.x, -anchor.y));
    localTransform_ = m;
    transformDirty_ = false;
    return localTransform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform m = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform().multiply(m);
    return m;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// [SECTION] drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld, const Tint& parent) {
    // Hiding a node hides its whole subtree.
    if (!visible_) return;
    AffineTransform world = parentWorld.multiply(nodeToParentTransform());
    Tint mine{mul8(opacity_, parent.opacity),
              {mul8(color_.r, parent.color.r), mul8(color_.g, parent.color.g),
               mul8(color_.b, parent.color.b)}};
    // With cascading off, children start again from full opacity or white, which also cuts off the
    // tint coming from this node's ancestors.
    Tint forChildren{cascadeOpacity_ ? mine.opacity : uint8_t{255},
                     cascadeColor_ ? mine.color : colors::white};
    // Drawing never changes the tree, so the live list is walked without a copy.
    size_t i = 0;
    // Children are sorted by z, so the negative ones come first and are drawn behind this node.
    // The second loop goes on from the same index with the rest, in front of it.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) {
        children_[i]->visit(renderer, world, forChildren);
    }
    draw(renderer, world, mine);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, forChildren);
}

void Node::draw(Renderer&, const AffineTransform&, const Tint&) {}

// [SECTION] actions

Action* Node::runAction(Ref<Action> action) {
    assert(action);
    // On a node that is not running the action is added paused; onEnter() resumes it.
    actions().addAction(action, this, !running_);
    return action.get();
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
size_t Node::numberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

// [SECTION] timers

void Node::scheduleUpdate(int priority) {
    scheduler().scheduleUpdate(this, priority);
    // A timer set before the node is on stage must not run yet; onEnter() resumes the target.
    if (!running_) scheduler().pauseTarget(this);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(TimerCallback cb, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler().schedule(std::move(cb), this, key, interval, repeat, delay);
    if (!running_) scheduler().pauseTarget(this);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    // Goes through schedule(), so the wait is also held back until the node runs.
    schedule(std::move(cb), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}
void Node::unscheduleAllSelectors() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    pausedByCaller_ = true;
    setTimersAndActionsPaused(true);
}

void Node::resumeSchedulerAndActions() {
    pausedByCaller_ = false;
    // Outside a running scene only the flag is cleared, and the next onEnter() does the resuming.
    if (running_) setTimersAndActionsPaused(false);
}

void Node::setTimersAndActionsPaused(bool paused) {
    if (paused) {
        scheduler().pauseTarget(this);
        actions().pauseTarget(this);
    } else {
        scheduler().resumeTarget(this);
        actions().resumeTarget(this);
    }
}

// [SECTION] inspection

void Node::dumpFields(nlohmann::json& out) const {
    // The reported x and y are the anchor point in world space, not position_. A parentless 100 by
    // 50 node at (10, 20) with anchor 0.5 reports (10, 20), or (60, 45) when it ignores the
    // anchor.
    Vec2 world = convertToWorldSpace(getAnchorPointInPoints());
    out["type"] = typeName();
    out["tag"] = tag_;
    out["z"] = localZ_;
    out["x"] = world.x;
    out["y"] = world.y;
    out["w"] = contentSize_.width;
    out["h"] = contentSize_.height;
    out["sx"] = scaleX_;
    out["sy"] = scaleY_;
    out["rot"] = rotation_;
    out["opacity"] = opacity_;
    out["visible"] = visible_;
}

}  // namespace engine
