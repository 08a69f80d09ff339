// Evaluates movements into bone poses and composes them into armature-space transforms.
#include "engine/media/ArmaturePose.h"

#include <cassert>
#include <cmath>
#include <optional>

namespace engine {
namespace {

// Turns key frames into per-bone values and those into transforms ready for drawing.
// evaluateMovement() brings the time into one pass, then samples each bone's track, falling back
// to the set-up values where a track is empty. composeWorld() takes such a pose, builds each local
// matrix and multiplies it onto its parent's. The functions keep no state, and bones, tracks and
// poses are matched by index throughout.
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// The values a track holds at one key frame once omitted fields are filled in.
struct Held {
    float x, y, rotation, scaleX, scaleY, opacity;
    // Borrowed from the bone or key frame, which must outlive this struct; toPose() makes the copy
    // that leaves this file.
    const std::string* frame;
};

Held fromSetUp(const BoneDef& bone) {
    return {bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY, bone.opacity, &bone.frame};
}

void hold(float& value, const std::optional<float>& key) {
    if (key) value = *key;
}

void apply(Held& held, const KeyFrame& key) {
    hold(held.x, key.x);
    hold(held.y, key.y);
    hold(held.rotation, key.rotation);
    hold(held.scaleX, key.scaleX);
    hold(held.scaleY, key.scaleY);
    hold(held.opacity, key.opacity);
    if (key.frame) held.frame = &*key.frame;
}

float lerp(float from, float to, float f) {
    return from + (to - from) * f;
}

BonePose toPose(const Held& held) {
    return {held.x, held.y, held.rotation, held.scaleX, held.scaleY, held.opacity, *held.frame};
}

// Time into one pass of the movement: wrapped when looping, clamped to the end otherwise.
float passTime(const MovementDef& movement, float timeSeconds) {
    // Catches NaN as well as zero and negative times.
    if (!(timeSeconds > 0)) return 0;
    if (!movement.loop) return std::fmin(timeSeconds, movement.duration);
    // With a duration of 2, time 5 gives 1, and exactly 2 gives 0, the start of the next pass.
    return std::fmod(timeSeconds, movement.duration);
}

BonePose evaluateTrack(const BoneDef& bone, const std::vector<KeyFrame>& track, Tween tween,
                       float t) {
    // The track must hold at least one key frame. Fields that no key frame has set yet keep the
    // bone's set-up values.
    Held from = fromSetUp(bone);
    size_t k = 0;
    apply(from, track[0]);
    // Fill omitted fields forward up to the key frame at or before t.
    while (k + 1 < track.size() && track[k + 1].t <= t) apply(from, track[++k]);
    // Past the last key frame its values are held; this also keeps track[k + 1] in range below.
    if (k + 1 == track.size()) return toPose(from);
    // Starting from a copy makes a field omitted by the next key frame blend between two equal
    // values, so it stays constant.
    Held to = from;
    apply(to, track[k + 1]);
    float span = track[k + 1].t - track[k].t;
    // For key frames at 1 and 3 seconds, t = 1.5 gives 0.25 before easing; with a linear tween, x
    // going from 10 to 30 is then 15.
    float f = applyTween(tween, (t - track[k].t) / span);
    BonePose pose = toPose(from);  // the frame switches only at the next key frame
    pose.x = lerp(from.x, to.x, f);
    pose.y = lerp(from.y, to.y, f);
    // Angles blend as plain numbers, not along the shorter arc: 350 to 370 turns 20 degrees
    // forward, 350 to 10 turns 340 back.
    pose.rotation = lerp(from.rotation, to.rotation, f);
    pose.scaleX = lerp(from.scaleX, to.scaleX, f);
    pose.scaleY = lerp(from.scaleY, to.scaleY, f);
    pose.opacity = lerp(from.opacity, to.opacity, f);
    return pose;
}

}  // namespace

std::vector<BonePose> setUpPose(const ArmatureDef& armature) {
    std::vector<BonePose> poses;
    poses.reserve(armature.bones.size());
    for (const BoneDef& bone : armature.bones) poses.push_back(toPose(fromSetUp(bone)));
    return poses;
}

std::vector<BonePose> evaluateMovement(const ArmatureDef& armature, const MovementDef& movement,
                                       float timeSeconds) {
    assert(movement.tracks.size() == armature.bones.size());
    float t = passTime(movement, timeSeconds);
    std::vector<BonePose> poses;
    poses.reserve(armature.bones.size());
    for (size_t i = 0; i < armature.bones.size(); ++i) {
        const std::vector<KeyFrame>& track = movement.tracks[i];
        const BoneDef& bone = armature.bones[i];
        poses.push_back(track.empty() ? toPose(fromSetUp(bone))
                                      : evaluateTrack(bone, track, movement.tween, t));
    }
    return poses;
}

BoneTransform localTransform(const BonePose& pose) {
    float radians = pose.rotation * kDegreesToRadians;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // Clockwise with y up: (1, 0) turned by +90° lands on (0, -1).
    return {cosine * pose.scaleX,
            -sine * pose.scaleX,
            sine * pose.scaleY,
            cosine * pose.scaleY,
            pose.x,
            pose.y};
}

BoneTransform concat(const BoneTransform& p, const BoneTransform& c) {
    // The child is applied first, then the parent. A parent with scale 2 and tx 10 puts a child at
    // tx 5 at 2 * 5 + 10 = 20.
    return {p.a * c.a + p.c * c.b, p.b * c.a + p.d * c.b,          p.a * c.c + p.c * c.d,
            p.b * c.c + p.d * c.d, p.a * c.tx + p.c * c.ty + p.tx, p.b * c.tx + p.d * c.ty + p.ty};
}

std::vector<BoneWorld> composeWorld(const ArmatureDef& armature,
                                    const std::vector<BonePose>& poses) {
    assert(poses.size() == armature.bones.size());
    assert(armature.drawOrder.size() == armature.bones.size());
    std::vector<BoneTransform> world(armature.bones.size());
    for (size_t i = 0; i < armature.bones.size(); ++i) {
        BoneTransform local = localTransform(poses[i]);
        int parent = armature.bones[i].parent;
        // Parents come before their children, so world[parent] is already final.
        world[i] = parent < 0 ? local : concat(world[parent], local);
    }
    std::vector<BoneWorld> ordered;
    ordered.reserve(world.size());
    // Reordering waits until every matrix is done, because a child may be drawn before its parent.
    for (int bone : armature.drawOrder) ordered.push_back({bone, world[bone]});
    return ordered;
}

}  // namespace engine
