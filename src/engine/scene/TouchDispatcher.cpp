// Single-touch dispatch with priorities, claiming and swallowing.
#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addHandler(Node* node, int priority, bool swallows) {
    assert(node);
    TouchHandler* handler = dynamic_cast<TouchHandler*>(node);
    assert(handler && "touch handler nodes must derive from TouchHandler");
    removeHandler(node);
    Ref<Entry> entry = makeRef<Entry>();
    entry->node = node;
    entry->handler = handler;
    entry->priority = priority;
    entry->order = ++nextOrder_;
    entry->swallows = swallows;
    auto at = std::upper_bound(entries_.begin(), entries_.end(), entry,
                               [](const Ref<Entry>& a, const Ref<Entry>& b) {
                                   if (a->priority != b->priority) return a->priority < b->priority;
                                   return a->order > b->order;
                               });
    entries_.insert(at, entry);
    node->touchRegistered_ = true;
}

void TouchDispatcher::removeHandler(Node* node) {
    if (!node->touchRegistered_) return;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->node == node) {
            entries_[i]->removed = true;  // a dispatch walking a snapshot skips it
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    node->touchRegistered_ = false;
}

void TouchDispatcher::removeAllHandlers() {
    std::vector<Ref<Entry>> old;
    old.swap(entries_);
    for (const Ref<Entry>& e : old) {
        e->removed = true;
        e->node->touchRegistered_ = false;
    }
}

bool TouchDispatcher::hasHandler(const Node* node) const {
    return node->touchRegistered_;
}

void TouchDispatcher::dispatch(TouchPhase phase, Touch& touch) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        began(touch);
    } else {
        followUp(phase, touch);
    }
}

void TouchDispatcher::began(Touch& touch) {
    std::vector<Ref<Entry>> snapshot = entries_;
    for (const Ref<Entry>& e : snapshot) e->claimed = false;
    for (const Ref<Entry>& e : snapshot) {
        if (e->removed || !e->node->isRunning()) continue;
        // The right button presses nothing that did not ask for it (no button, no shot).
        if (touch.isSecondary() && !e->handler->takesSecondaryTouches()) continue;
        if (e->handler->onTouchBegan(touch)) {
            e->claimed = true;
            if (e->swallows) break;
        }
    }
}

void TouchDispatcher::followUp(TouchPhase phase, Touch& touch) {
    std::vector<Ref<Entry>> snapshot = entries_;
    for (const Ref<Entry>& e : snapshot) {
        if (!e->claimed || e->removed) continue;
        if (phase != TouchPhase::Moved) e->claimed = false;
        if (!e->node->isRunning()) continue;
        switch (phase) {
            case TouchPhase::Moved:
                e->handler->onTouchMoved(touch);
                break;
            case TouchPhase::Ended:
                e->handler->onTouchEnded(touch);
                break;
            case TouchPhase::Cancelled:
                e->handler->onTouchCancelled(touch);
                break;
            case TouchPhase::Began:
                break;
        }
        if (e->swallows) break;
    }
}

}  // namespace engine
