// A particle effect's settings as written by particle-designer property lists.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/PlistValue.h"

namespace engine {

struct ParticleVec {
    float x = 0;
    float y = 0;
};

struct ParticleColor {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

enum class EmitterMode { Gravity = 0, Radius = 1 };

// Angles in degrees as in the file. Every field has the value a file without that key gets.
struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1;  // seconds; -1 emits forever
    float life = 1, lifeVar = 0;
    float angle = 90, angleVar = 0;
    ParticleVec sourcePositionVar;

    EmitterMode mode = EmitterMode::Gravity;
    // Gravity mode
    ParticleVec gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode: particles spiral from the max radius toward the min radius.
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    float startSize = 16, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // -1: keeps the start size
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    ParticleColor startColor{1, 1, 1, 1}, startColorVar;
    ParticleColor endColor{1, 1, 1, 0}, endColorVar;

    int blendSource = 1;         // GL_ONE
    int blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA

    std::string textureFile;    // "textureFileName", relative to the particle file
    std::string embeddedImage;  // PNG bytes decoded from "textureImageData", when present

    // Particles per second: maxParticles over the lifespan (0 when the lifespan is not positive).
    float emissionRate() const;
};

// Reads the key set; missing or unreadable keys keep their defaults, out-of-range ones are
// clamped. `name` labels log lines "particles: [name] ...". None when the root is no
// dictionary or the embedded image does not decode.
std::optional<ParticleConfig> readParticleConfig(const PlistValue& root, std::string_view name);
std::optional<ParticleConfig> parseParticleConfig(std::string_view bytes, std::string_view name);

}  // namespace engine
