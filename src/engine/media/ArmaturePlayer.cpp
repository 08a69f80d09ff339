// Movement playback for one armature.
#include "engine/media/ArmaturePlayer.h"

#include "engine/core/Log.h"

#include <cassert>
#include <cmath>

namespace engine {

// Keeps a playback clock for one armature and turns it into bone poses on request. play() picks a
// movement and rewinds, update() advances the clock, and pose() evaluates the movement at that
// time without changing anything. The armature must not be null, since every later call reads
// through it.
ArmaturePlayer::ArmaturePlayer(std::shared_ptr<const ArmatureDef> armature)
    : armature_(std::move(armature)) {
    assert(armature_);
}

bool ArmaturePlayer::play(int index) {
    if (index < 0 || index >= static_cast<int>(armature_->movements.size())) {
        log("armature: [%s] has no movement %d (it has %zu)", armature_->name.c_str(), index,
            armature_->movements.size());
        return false;
    }
    movement_ = index;
    playing_ = true;
    elapsed_ = 0;
    return true;
}

void ArmaturePlayer::stop() {
    playing_ = false;
}

void ArmaturePlayer::update(float dt) {
    // Written as a negated test so that a NaN dt is rejected too.
    if (!playing_ || !(dt > 0)) return;
    const MovementDef& movement = armature_->movements[movement_];
    // With a duration of 2, 1.9 + 0.3 becomes 0.2 when looping and 2 otherwise.
    elapsed_ += dt;
    // Keep only the time into the current pass so the clock never grows without bound.
    if (movement.loop)
        elapsed_ = std::fmod(elapsed_, static_cast<double>(movement.duration));
    else
        elapsed_ = std::fmin(elapsed_, static_cast<double>(movement.duration));
}

float ArmaturePlayer::time() const {
    return static_cast<float>(elapsed_);
}

bool ArmaturePlayer::isComplete() const {
    if (movement_ < 0) return false;
    const MovementDef& movement = armature_->movements[movement_];
    // update() clamps to exactly the duration, so the comparison does become true.
    return !movement.loop && elapsed_ >= movement.duration;
}

std::vector<BonePose> ArmaturePlayer::pose() const {
    if (movement_ < 0) return setUpPose(*armature_);
    return evaluateMovement(*armature_, armature_->movements[movement_], time());
}

}  // namespace engine
