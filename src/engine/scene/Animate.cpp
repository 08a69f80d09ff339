// Playing frame animations on sprites.
#include "engine/scene/Animation.h"

#include <cmath>

#include "engine/scene/Sprite.h"

namespace engine {

// Maps elapsed seconds to a frame index and sets that frame on the sprite when the index changes.
// A finite animation goes through the base step and its fraction, over a duration of all loops; an
// endless one bypasses both and keeps adding time. Starting may save the sprite's current frame,
// which stop() puts back before the base class lets go of the target.
Animate::Animate(Ref<Animation> animation)
    : ActionInterval(animation->getDuration() *
                     static_cast<float>(animation->getLoops() < 0 ? 1 : animation->getLoops())),
      animation_(std::move(animation)),
      forever_(animation_->getLoops() < 0) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    assert(sprite && "Animate runs on sprites");
    original_ = animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
    shown_ = -1;
    showAt(0);
}

void Animate::stop() {
    if (original_ && target_) static_cast<Sprite*>(target_.get())->setSpriteFrame(original_);
    original_ = nullptr;
    ActionInterval::stop();
}

void Animate::step(float dt) {
    if (!forever_) {
        ActionInterval::step(dt);
        return;
    }
    elapsed_ += dt;
    showAt(elapsed_);
}

void Animate::update(float t) {
    if (t >= 1) {
        shown_ = -1;
        showAt(-1);  // the last frame
        return;
    }
    showAt(t * duration_);
}

void Animate::showAt(double seconds) {
    const auto& frames = animation_->getFrames();
    if (frames.empty() || !target_) return;
    int count = static_cast<int>(frames.size());
    int index = count - 1;
    double loop = animation_->getDuration();
    if (seconds >= 0 && loop > 0) {
        double within = std::fmod(seconds, loop);
        // With 4 frames of 0.1 s, 0.95 s falls about 0.15 s into the third loop, so frame 1 shows;
        // the min keeps a rounded quotient from reaching index 4.
        index = std::min(count - 1, static_cast<int>(within / animation_->getDelayPerUnit()));
    }
    if (index == shown_) return;
    shown_ = index;
    static_cast<Sprite*>(target_.get())->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

}  // namespace engine
