// Per-frame updates and keyed interval timers of nodes, run once per director step (the fixed
// 1/60 s, however fast the display). A timer fires at most once per step with the time since it
// last fired; anything scheduled during a step first runs in the next.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Marks the start of a frame: what is scheduled from here on waits for the next frame.
    void beginFrame() { ++frame_; }
    // Runs the per-frame updates (lower priority first), then the timers in scheduling order.
    void update(float dt);

    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    // Scheduling an existing key again replaces its callback and timing.
    void schedule(Callback cb, Node* target, const std::string& key, float interval,
                  unsigned repeat, float delay);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    // A paused target keeps its timers; they neither fire nor count time.
    void pauseTarget(Node* target) { target->timersPaused_ = true; }
    void resumeTarget(Node* target) { target->timersPaused_ = false; }
    bool isTargetPaused(const Node* target) const { return target->timersPaused_; }

  private:
    struct Timer : RefCounted {
        Ref<Node> target;
        std::string key;
        Callback callback;
        float interval = 0;
        float delay = 0;
        unsigned repeat = kRepeatForever;
        unsigned timesFired = 0;
        bool waitingForDelay = false;
        double elapsed = 0;
        int priority = 0;
        uint64_t startFrame = 0;
        bool cancelled = false;
    };

    void runList(std::vector<Ref<Timer>>& list, float dt, bool perFrame);
    void cancel(Timer& timer);
    void compact(std::vector<Ref<Timer>>& list);
    Timer* find(const std::vector<Ref<Timer>>& list, const Node* target,
                const std::string& key) const;

    std::vector<Ref<Timer>> updates_;
    std::vector<Ref<Timer>> timers_;
    uint64_t frame_ = 0;
    int updating_ = 0;
};

}  // namespace engine
