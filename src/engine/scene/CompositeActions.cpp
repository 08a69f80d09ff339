// Actions made of actions.
#include "engine/scene/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Builds one action out of others by turning the parent's progress into progress for each child.
// The parent starts, updates and stops the children itself, on its own target. A child's callback
// may stop the parent, which clears target_, so the updates hold a reference to themselves and
// test target_ again after calling a child. Sequence, Spawn and Repeat work from the fraction
// given to update(), while RepeatForever passes on raw frame time.
float totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    float sum = 0;
    for (const auto& a : actions) sum += a->getDuration();
    return sum;
}
float longestDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    float longest = 0;
    for (const auto& a : actions) longest = std::max(longest, a->getDuration());
    return longest;
}
}  // namespace

// [SECTION] Sequence

Ref<Sequence> Sequence::create(const std::vector<Ref<FiniteTimeAction>>& actions) {
    assert(!actions.empty());
    return Ref(new Sequence(actions, totalDuration(actions)));
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)) {
    float sum = 0;
    for (const auto& a : actions_) {
        sum += a->getDuration();
        // Children of 1 s and 3 s get the ends 0.25 and 1; if the whole takes no time, each end is
        // 1.
        ends_.push_back(duration_ > 0 ? sum / duration_ : 1.0f);
    }
    // Rounding in the sum could leave this slightly above 1, and the last child would then not
    // reach its full fraction at t = 1.
    ends_.back() = 1.0f;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
}

void Sequence::stop() {
    if (started_ && current_ < actions_.size()) actions_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

// Finishes every action before `index` and starts the one at `index`.
void Sequence::advanceTo(size_t index) {
    while (current_ < index) {
        // A long frame can jump right past a child; it is still started first, so that its
        // update(1) has a target to act on.
        if (!started_) {
            actions_[current_]->startWithTarget(target_.get());
            started_ = true;
        }
        actions_[current_]->update(1);
        // A callback in the finished action may have stopped this sequence (and its child).
        if (!target_) return;
        actions_[current_]->stop();
        started_ = false;
        ++current_;
    }
    if (!started_ && current_ < actions_.size()) {
        actions_[current_]->startWithTarget(target_.get());
        started_ = true;
    }
}

void Sequence::update(float t) {
    size_t index = 0;
    while (index + 1 < actions_.size() && t >= ends_[index]) ++index;
    Ref<Action> keep = this;  // a callback may remove the sequence from its manager
    advanceTo(index);
    if (!target_ || current_ >= actions_.size()) return;
    float begin = index == 0 ? 0.0f : ends_[index - 1];
    float span = ends_[index] - begin;
    // With children of 1 s and 3 s, t = 0.5 gives the second one (0.5 - 0.25) / 0.75, a third of
    // its way.
    float local = span > 0 ? std::min(1.0f, (t - begin) / span) : 1.0f;
    actions_[current_]->update(local);
    if (t >= 1 && target_) {
        actions_[current_]->stop();
        started_ = false;
        // An index past the end makes a later update() return before it touches a child again.
        current_ = actions_.size();
    }
}

// [SECTION] Spawn

Ref<Spawn> Spawn::create(const std::vector<Ref<FiniteTimeAction>>& actions) {
    assert(!actions.empty());
    return Ref(new Spawn(actions, longestDuration(actions)));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions, float duration)
    : ActionInterval(duration), actions_(std::move(actions)), finished_(actions_.size()) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

// Each action runs on its own clock: a shorter one finishes early and then holds still.
void Spawn::update(float t) {
    Ref<Action> keep = this;
    float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        float d = actions_[i]->getDuration();
        // In a 4 s spawn, t = 0.5 means 2 s: a 1 s child gets 1 and ends, a 4 s child gets 0.5. At
        // t = 1 all children still running get 1, whatever the rounding.
        float local = (t >= 1 || d <= 0 || now >= d) ? 1.0f : now / d;
        actions_[i]->update(local);
        if (local >= 1 && target_) {
            // Marked before its stop(), so that if that call stops the whole spawn, this child is
            // not stopped a second time.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}

// [SECTION] Repeat

Repeat::Repeat(Ref<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)),
      inner_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Ref<Action> keep = this;
    float rounds = t * static_cast<float>(times_);
    // With 3 times, t = 0.5 gives 1.5 rounds: one is completed below, then the inner action is set
    // to 0.5. At t = 1 the count is taken directly, so rounding cannot lose a round.
    unsigned done = t >= 1 ? times_ : std::min(times_, static_cast<unsigned>(rounds));
    while (completed_ < done && target_) {
        if (!innerRunning_) inner_->startWithTarget(target_.get());
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
    if (completed_ >= times_ || !target_) return;
    if (!innerRunning_) {
        inner_->startWithTarget(target_.get());
        innerRunning_ = true;
    }
    inner_->update(rounds - static_cast<float>(completed_));
}

// [SECTION] RepeatForever

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    Ref<Action> keep = this;
    inner_->step(dt);
    // A zero-length inner action would spin here; it simply ends each frame instead.
    while (target_ && inner_->isDone()) {
        // Read before the restart, which zeroes the elapsed time. A 2.5 s step on a 1 s action
        // leaves 1.5 s, then 0.5 s, and so ends halfway through the third round.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        if (!target_) return;
        inner_->startWithTarget(target_.get());
        if (inner_->getDuration() <= 0 || over <= 0) break;
        inner_->step(static_cast<float>(over));
    }
}

}  // namespace engine
