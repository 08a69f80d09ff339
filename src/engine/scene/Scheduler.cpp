// Per-frame updates and keyed interval timers of nodes.
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::update(float dt) {
    ++updating_;
    runList(updates_, dt, true);
    runList(timers_, dt, false);
    --updating_;
    if (updating_ == 0) {
        compact(updates_);
        compact(timers_);
    }
}

// Walks by index: new timers are appended (and wait for the next frame), cancelled ones are
// only marked, so the list never shifts under the walk.
void Scheduler::runList(std::vector<Ref<Timer>>& list, float dt, bool perFrame) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Ref<Timer> timer = list[i];
        if (timer->cancelled || timer->startFrame >= frame_ || timer->target->timersPaused_) {
            continue;
        }
        Ref<Node> keepAlive = timer->target;
        if (perFrame) {
            keepAlive->update(dt);
            continue;
        }
        timer->elapsed += dt;
        float due = timer->waitingForDelay ? timer->delay : timer->interval;
        if (timer->elapsed < due) continue;
        float sinceLast = static_cast<float>(timer->elapsed);
        timer->elapsed = 0;
        timer->waitingForDelay = false;
        ++timer->timesFired;
        bool last = timer->repeat != kRepeatForever && timer->timesFired > timer->repeat;
        if (last) cancel(*timer);
        // Copy the callback: the timer may be rescheduled with a new one inside the call.
        Callback callback = timer->callback;
        callback(sinceLast);
    }
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (Timer* existing = find(updates_, target, "")) {
        existing->priority = priority;
        return;
    }
    Ref<Timer> timer = makeRef<Timer>();
    timer->target = target;
    timer->priority = priority;
    timer->startFrame = frame_;
    ++target->timerCount_;
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const Ref<Timer>& t) { return p < t->priority; });
    if (updating_) {
        updates_.push_back(timer);  // sorted in when the walk ends
    } else {
        updates_.insert(at, timer);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Timer* timer = find(updates_, target, "")) cancel(*timer);
}

void Scheduler::schedule(Callback cb, Node* target, const std::string& key, float interval,
                         unsigned repeat, float delay) {
    Timer* timer = find(timers_, target, key);
    if (!timer) {
        Ref<Timer> fresh = makeRef<Timer>();
        fresh->target = target;
        fresh->key = key;
        ++target->timerCount_;
        timers_.push_back(fresh);
        timer = fresh.get();
    }
    // A rescheduled key starts over, like a new timer: its time counts from now and it first
    // runs in the next frame even when the walk has not reached it yet.
    timer->startFrame = frame_;
    timer->elapsed = 0;
    timer->callback = std::move(cb);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->timesFired = 0;
    timer->waitingForDelay = delay > 0;
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (Timer* timer = find(timers_, target, key)) cancel(*timer);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return find(timers_, target, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    if (target->timerCount_ == 0) return;
    for (auto* list : {&updates_, &timers_}) {
        for (const Ref<Timer>& timer : *list) {
            if (!timer->cancelled && timer->target == target) cancel(*timer);
        }
    }
    if (!updating_) {
        compact(updates_);
        compact(timers_);
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_}) {
        for (const Ref<Timer>& timer : *list) {
            if (!timer->cancelled) cancel(*timer);
        }
    }
    if (!updating_) {
        updates_.clear();
        timers_.clear();
    }
}

void Scheduler::cancel(Timer& timer) {
    timer.cancelled = true;
    --timer.target->timerCount_;
}

// Drops cancelled timers (releasing their targets) and restores the priority order.
void Scheduler::compact(std::vector<Ref<Timer>>& list) {
    std::erase_if(list, [](const Ref<Timer>& t) { return t->cancelled; });
    if (&list == &updates_) {
        std::stable_sort(list.begin(), list.end(), [](const Ref<Timer>& a, const Ref<Timer>& b) {
            return a->priority < b->priority;
        });
    }
}

Scheduler::Timer* Scheduler::find(const std::vector<Ref<Timer>>& list, const Node* target,
                                  const std::string& key) const {
    if (target->timerCount_ == 0) return nullptr;
    for (const Ref<Timer>& timer : list) {
        if (!timer->cancelled && timer->target == target && timer->key == key) return timer.get();
    }
    return nullptr;
}

}  // namespace engine
