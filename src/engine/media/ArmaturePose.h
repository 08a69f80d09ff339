// The pose math of an armature: where every bone is at a time of a movement, and where that
// puts it in the armature's own space. Pure functions over ArmatureDef.
#pragma once

#include "engine/media/ArmatureData.h"

#include <string>
#include <vector>

namespace engine {

// A bone's local values relative to its parent bone.
struct BonePose {
    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise
    float scaleX = 1, scaleY = 1;
    float opacity = 255;
    std::string frame;
};

// Maps (x, y) to (a·x + c·y + tx, b·x + d·y + ty).
struct BoneTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

struct BoneWorld {
    int bone = -1;            // index into ArmatureDef::bones
    BoneTransform transform;  // bone space -> armature space (the node's anchor is the origin)
};

// The set-up pose: every bone at its BoneDef values.
std::vector<BonePose> setUpPose(const ArmatureDef& armature);

// The pose at `timeSeconds` from the start of the movement. A looping movement wraps at its
// duration; a non-looping one holds its last key frame from then on. Negative times act as 0.
std::vector<BonePose> evaluateMovement(const ArmatureDef& armature, const MovementDef& movement,
                                       float timeSeconds);

// The local transform of one pose: translate × rotate (clockwise, y up) × scale.
BoneTransform localTransform(const BonePose& pose);

// parent × child: the child's transform expressed in the parent's space.
BoneTransform concat(const BoneTransform& parent, const BoneTransform& child);

// Every bone's transform into armature space (parent × local down the hierarchy), listed in
// drawing order (ArmatureDef::drawOrder). `poses` holds one entry per bone.
std::vector<BoneWorld> composeWorld(const ArmatureDef& armature,
                                    const std::vector<BonePose>& poses);

}  // namespace engine
