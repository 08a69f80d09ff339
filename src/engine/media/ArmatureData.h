// Skeletal-animation data as loaded from an armature JSON file (format: ArmatureFormat.md).
// Plain structures only; the pose math is in ArmaturePose.h, playback in ArmaturePlayer.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Easing applied to the fraction between two key frames of a movement.
enum class Tween { Linear, SineIn, SineOut, SineInOut, QuadInOut, BackOut };

// The tween named in the file ("linear", "sineIn", ...); nullopt for an unknown name.
std::optional<Tween> tweenFromName(std::string_view name);

// Maps a fraction in [0, 1] to the eased fraction (0 -> 0, 1 -> 1; backOut overshoots).
float applyTween(Tween tween, float fraction);

struct BoneDef {
    std::string name;
    int parent = -1;    // index into ArmatureDef::bones, always lower than this bone's; -1: root
    std::string frame;  // sprite frame shown by the bone; "" shows nothing
    float x = 0, y = 0;
    float rotation = 0;  // degrees, clockwise
    float scaleX = 1, scaleY = 1;
    float opacity = 255;  // 0..255
    int z = 0;
    float anchorX = 0.5f, anchorY = 0.5f;
};

// One key frame of a bone's track. Absent fields hold the previous key frame's value.
struct KeyFrame {
    float t = 0;  // seconds from the start of the movement
    std::optional<float> x, y, rotation, scaleX, scaleY, opacity;
    std::optional<std::string> frame;
};

struct MovementDef {
    std::string name;
    float duration = 0;  // seconds for one pass, > 0
    bool loop = true;
    Tween tween = Tween::Linear;
    // One track per bone, indexed like ArmatureDef::bones; an empty track keeps the set-up pose.
    std::vector<std::vector<KeyFrame>> tracks;
};

struct ArmatureDef {
    std::string name;
    std::vector<BoneDef> bones;
    std::vector<MovementDef> movements;
    // Bone indices sorted by z, ties kept in file order: the order bones are drawn in.
    std::vector<int> drawOrder;

    int boneIndex(std::string_view boneName) const;          // -1 when absent
    int movementIndex(std::string_view movementName) const;  // -1 when absent
};

struct ArmatureData {
    std::vector<ArmatureDef> armatures;

    const ArmatureDef* find(std::string_view armatureName) const;  // nullptr when absent
};

// Limits that keep a broken or hostile file from costing unbounded memory or time.
struct ArmatureLimits {
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxArmatures = 64;
    static constexpr size_t kMaxBones = 256;
    static constexpr size_t kMaxMovements = 64;
    static constexpr size_t kMaxKeyFrames = 1024;  // per track
};

// Parses and validates the JSON text. On any problem logs `armature: [fileName] what` and
// returns nullopt; never throws.
std::optional<ArmatureData> parseArmatureData(std::string_view json, const std::string& fileName);

// Reads the file at path and parses it as above (a missing or oversized file logs and fails).
std::optional<ArmatureData> loadArmatureFile(const std::string& path);

}  // namespace engine
