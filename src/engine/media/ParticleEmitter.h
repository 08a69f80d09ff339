// The particle simulation as plain data: emission, motion, ageing. The ParticleSystem node
// feeds it the frame time and its position, and draws what it holds.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/media/ParticleConfig.h"

namespace engine {

// How particles relate to a moving emitter.
//  Free: born where the emitter is in the world and stay there.
//  Relative: stay where they are in the emitter's parent, so they follow the parent's moves but
//            not the emitter's own.
//  Grouped: move fully with the emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

struct Particle {
    ParticleVec position;       // relative to the emitter's origin at birth (plus motion)
    ParticleVec startPosition;  // the emitter's reference position at birth
    ParticleColor color;
    ParticleColor deltaColor;  // per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, degrees per second
    float timeToLive = 0;
    // Gravity mode
    ParticleVec direction;  // velocity, units per second
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (radians)
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
  public:
    static constexpr std::uint32_t kDefaultSeed = 0x5eed1234u;

    explicit ParticleEmitter(ParticleConfig config);

    // Advances by dt seconds. `referencePosition` is where the emitter is now: its world
    // position for Free, its position in its parent for Relative; unused for Grouped.
    void update(float dt, ParticleVec referencePosition = {});

    // Where to draw a particle, relative to the emitter's current origin.
    ParticleVec drawPosition(const Particle& particle) const;

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Still emitting (the duration has not run out and stopSystem was not called).
    bool isEmitting() const { return emitting_; }
    // Emitting or with particles alive; a finite effect removes itself once this turns false.
    bool isActive() const { return emitting_ || !particles_.empty(); }
    float elapsed() const { return elapsed_; }

    // Ends emission; the particles alive play out.
    void stopSystem();
    // Starts over: no particles, emission on, elapsed time zero.
    void resetSystem();

    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType positionType() const { return positionType_; }
    void setSeed(std::uint32_t seed) { random_.seed(seed); }
    const ParticleConfig& config() const { return config_; }

  private:
    void emit(int count);
    void spawn(Particle& p);
    void spawnMotion(Particle& p, float angleRadians);
    void age(float dt);
    void move(Particle& p, float dt) const;
    // Uniform in [-1, 1], from our own generator so effects replay the same per seed.
    float randomMinus1To1();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::mt19937 random_{kDefaultSeed};
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    ParticleVec reference_;
    double emitCredit_ = 0;  // particles owed by elapsed emission time, carried between updates
    float elapsed_ = 0;
    bool emitting_ = true;
};

}  // namespace engine
