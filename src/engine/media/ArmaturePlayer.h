// Plays the movements of one armature: keeps the time into the current movement and turns it
// into a pose. The armature node owns one and advances it from its own timer.
#pragma once

#include "engine/media/ArmatureData.h"
#include "engine/media/ArmaturePose.h"

#include <memory>
#include <vector>

namespace engine {

class ArmaturePlayer {
  public:
    explicit ArmaturePlayer(std::shared_ptr<const ArmatureDef> armature);

    // Starts movement `index` from its beginning. An index the armature lacks logs
    // `armature: [name] ...` and changes nothing (returns false).
    bool play(int index);
    // Freezes the current pose; update() no longer moves it until the next play().
    void stop();
    // Advances the playing movement by dt seconds (dt <= 0 changes nothing).
    void update(float dt);

    const ArmatureDef& armature() const { return *armature_; }
    int currentMovement() const { return movement_; }  // -1 before the first play()
    bool isPlaying() const { return playing_; }
    // Seconds into the current pass: wraps for looping movements, stops at the duration else.
    float time() const;
    // A non-looping movement has reached its end (a looping one never completes).
    bool isComplete() const;
    // The current pose: the set-up pose before any play().
    std::vector<BonePose> pose() const;

  private:
    std::shared_ptr<const ArmatureDef> armature_;
    int movement_ = -1;
    bool playing_ = false;
    // Seconds since play(), kept in double so a long-running loop keeps frame-exact timing.
    double elapsed_ = 0;
};

}  // namespace engine
