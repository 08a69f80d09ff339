// Frame animations: an Animation is a list of frames with a delay per frame and a loop count
// (negative: for as long as the node lives); Animate plays one on a sprite.
#pragma once

#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace engine {

class Animation : public RefCounted {
  public:
    static Ref<Animation> create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame,
                                 int loops = 1) {
        return Ref(new Animation(std::move(frames), delayPerFrame, loops));
    }
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    int getLoops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops; }
    // Put back the frame the sprite showed before, when the animation stops.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // One loop's length.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }

  private:
    Animation(std::vector<Ref<SpriteFrame>> frames, float delay, int loops)
        : frames_(std::move(frames)), delay_(delay), loops_(loops) {}
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_;
    int loops_;
    bool restore_ = false;
};

// Shows frame i during [i * delay, (i + 1) * delay) of each loop; a finite animation ends on
// its last frame (or the restored original).
class Animate : public ActionInterval {
  public:
    static Ref<Animate> create(Ref<Animation> animation) {
        return Ref(new Animate(std::move(animation)));
    }
    Animation* getAnimation() const { return animation_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return !forever_ && ActionInterval::isDone(); }

  private:
    explicit Animate(Ref<Animation> animation);
    void showAt(double seconds);
    Ref<Animation> animation_;
    bool forever_;
    Ref<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace engine
