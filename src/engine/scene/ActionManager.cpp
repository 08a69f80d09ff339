// Runs every node's actions once per frame.
#include "engine/scene/ActionManager.h"

#include <algorithm>

namespace engine {

void ActionManager::update(float dt) {
    ++updating_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || entries_[i].startFrame >= frame_ ||
            entries_[i].target->actionsPaused_) {
            continue;
        }
        // The step may add entries (reallocating the list) or remove this one.
        Ref<Action> action = entries_[i].action;
        Ref<Node> target = entries_[i].target;
        action->step(dt);
        if (!entries_[i].removed && action->isDone()) finish(entries_[i]);
    }
    --updating_;
    if (updating_ == 0 && dirty_) compact();
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused) {
    assert(action && target);
    if (paused) target->actionsPaused_ = true;
    ++target->actionCount_;
    entries_.push_back(Entry{action, target, frame_, false});
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& entry) {
    entry.removed = true;
    dirty_ = true;
    --entry.target->actionCount_;
    Ref<Action> action = entry.action;  // stop() may release the last hold on the target
    action->stop();
    if (updating_ == 0) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].action == action) {
            finish(entries_[i]);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* action = getActionByTag(tag, target)) removeAction(action);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (target->actionCount_ == 0) return;
    Ref<Node> keep = target;
    ++updating_;  // stop() callbacks may start actions; keep indexes stable while walking
    for (size_t i = 0; i < entries_.size() && target->actionCount_ > 0; ++i) {
        if (!entries_[i].removed && entries_[i].target == target) finish(entries_[i]);
    }
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActions() {
    ++updating_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed) finish(entries_[i]);
    }
    --updating_;
    if (updating_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (target->actionCount_ == 0) return nullptr;
    for (const Entry& e : entries_) {
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action.get();
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(target->actionCount_);
}

void ActionManager::compact() {
    // Moving the removed entries out first: their destruction may release nodes whose
    // destructors must not see a half-compacted list.
    std::vector<Entry> dropped;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.removed; });
    std::move(keep, entries_.end(), std::back_inserter(dropped));
    entries_.erase(keep, entries_.end());
    dirty_ = false;
}

}  // namespace engine
