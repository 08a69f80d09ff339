// The particle simulation: gravity and radius modes, colour/size/spin over life.
#include "engine/media/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Absorbs float drift in summed frame times, so 2.5 s at 10 per second gives 25, not 24.
constexpr double kCreditEpsilon = 1e-6;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Each channel has its own random factor in [-1, 1]. A base of 0.9 with variance 0.3 and a factor
// of 1 gives 1, not 1.2.
ParticleColor varied(const ParticleColor& base, const ParticleColor& var, float r, float g, float b,
                     float a) {
    return {clamp01(base.r + var.r * r), clamp01(base.g + var.g * g), clamp01(base.b + var.b * b),
            clamp01(base.a + var.a * a)};
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleConfig config) : config_(std::move(config)) {
    // Emission stops at maxParticles, so the vector does not have to grow later. The max() matters
    // for configs that did not pass through the reader's clamp: a negative count would turn into a
    // huge size_t.
    particles_.reserve(static_cast<std::size_t>(std::max(config_.maxParticles, 0)));
}

// Ageing runs before emission, so the slots of particles that die in this step can be refilled at
// once, and new particles are not moved until the next step.
void ParticleEmitter::update(float dt, ParticleVec referencePosition) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    reference_ = referencePosition;
    age(dt);
    if (!emitting_) return;
    // Emission counts only the part of this step inside the duration.
    float emitTime = dt;
    // With a duration of 1 s, 0.9 s elapsed and a step of 0.25 s, only 0.1 s emits. A negative
    // duration skips this and emits for the full step.
    if (config_.duration >= 0) emitTime = std::clamp(config_.duration - elapsed_, 0.0f, dt);
    elapsed_ += dt;
    emitCredit_ += static_cast<double>(emitTime) * config_.emissionRate();
    // At 10 per second, a step of 0.25 s earns 2.5: two particles are born and 0.5 is carried, so
    // the next such step owes three.
    const double owed = std::floor(emitCredit_ + kCreditEpsilon);
    // Owed particles that do not fit are dropped, not saved up for a burst later.
    emitCredit_ -= owed;
    const int room = config_.maxParticles - particleCount();
    // The minimum is taken as a double, because at a very high rate the owed count can exceed what
    // an int holds.
    emit(static_cast<int>(std::min<double>(owed, std::max(room, 0))));
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
}

// A particle at x 5, born when the reference was at 100, is drawn at 5 - (130 - 100) = -25 once
// the reference reaches 130, which is still 105 in the reference frame.
ParticleVec ParticleEmitter::drawPosition(const Particle& p) const {
    if (positionType_ == ParticlePositionType::Grouped) return p.position;
    // Undo how far the emitter moved since the particle's birth, so it stays put in the frame
    // the reference position is measured in.
    return {p.position.x - (reference_.x - p.startPosition.x),
            p.position.y - (reference_.y - p.startPosition.y)};
}

void ParticleEmitter::stopSystem() {
    emitting_ = false;
    emitCredit_ = 0;
}

// The random generator is not reseeded, so a second run continues the sequence; call setSeed as
// well to replay the same effect.
void ParticleEmitter::resetSystem() {
    particles_.clear();
    emitting_ = true;
    elapsed_ = 0;
    emitCredit_ = 0;
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i) {
        Particle p;
        spawn(p);
        particles_.push_back(p);
    }
}

// Replay for a given seed depends on the number and order of the draws here and in spawnMotion.
// They are made even when a variance is zero, and adding or moving one changes the particles that
// follow.
void ParticleEmitter::spawn(Particle& p) {
    const ParticleConfig& c = config_;
    // A lifespan that comes out at zero or below still makes a particle, which the next age()
    // removes.
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * randomMinus1To1());
    // Braced initialisers are evaluated left to right, so the x draw comes before the y draw.
    p.position = {c.sourcePositionVar.x * randomMinus1To1(),
                  c.sourcePositionVar.y * randomMinus1To1()};
    p.startPosition = reference_;
    // Each random draw in its own statement: argument order would make the order unspecified.
    const float r1 = randomMinus1To1(), g1 = randomMinus1To1(), b1 = randomMinus1To1(),
                a1 = randomMinus1To1();
    p.color = varied(c.startColor, c.startColorVar, r1, g1, b1, a1);
    const float r2 = randomMinus1To1(), g2 = randomMinus1To1(), b2 = randomMinus1To1(),
                a2 = randomMinus1To1();
    const ParticleColor end = varied(c.endColor, c.endColorVar, r2, g2, b2, a2);
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * randomMinus1To1());
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * randomMinus1To1());
    p.rotation = c.startSpin + c.startSpinVar * randomMinus1To1();
    const float endSpin = c.endSpin + c.endSpinVar * randomMinus1To1();
    // The rates divide by the lifespan; without one they stay at zero. Alpha going from 1 to 0
    // over 2 s gives -0.5 per second.
    if (p.timeToLive > 0) {
        const float t = p.timeToLive;
        p.deltaColor = {(end.r - p.color.r) / t, (end.g - p.color.g) / t, (end.b - p.color.b) / t,
                        (end.a - p.color.a) / t};
        // The test looks at the configured size, not the varied one, so variance cannot hide the
        // -1.
        p.deltaSize = c.endSize == -1 ? 0.0f : (endSize - p.size) / t;
        p.deltaRotation = (endSpin - p.rotation) / t;
    }
    spawnMotion(p, radians(c.angle + c.angleVar * randomMinus1To1()));
}

void ParticleEmitter::spawnMotion(Particle& p, float angleRadians) {
    const ParticleConfig& c = config_;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = c.speed + c.speedVar * randomMinus1To1();
        p.direction = {std::cos(angleRadians) * speed, std::sin(angleRadians) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * randomMinus1To1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * randomMinus1To1();
        return;
    }
    // Radius mode replaces the position chosen in spawn, so the source position variance has no
    // effect here.
    p.radius = c.maxRadius + c.maxRadiusVar * randomMinus1To1();
    const float endRadius = c.minRadius + c.minRadiusVar * randomMinus1To1();
    p.deltaRadius = p.timeToLive > 0 ? (endRadius - p.radius) / p.timeToLive : 0.0f;
    p.angle = angleRadians;
    // The value is stored in radians per second despite the field's name, as move() adds it to an
    // angle in radians.
    p.degreesPerSecond = radians(c.rotatePerSecond + c.rotatePerSecondVar * randomMinus1To1());
    p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
}

void ParticleEmitter::age(float dt) {
    // The index does not advance after a removal, because the particle moved into the slot has not
    // been aged yet.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order is not kept; the last particle takes the dead one's slot.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        move(p, dt);
        ++i;
    }
}

void ParticleEmitter::move(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        ParticleVec radial{};
        const float length = std::hypot(p.position.x, p.position.y);
        // At the origin there is no outward direction, so the vector stays zero and the division
        // by zero is avoided.
        if (length > 0) radial = {p.position.x / length, p.position.y / length};
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const ParticleVec tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        p.direction.x += (radial.x * p.radialAccel + tangential.x + config_.gravity.x) * dt;
        p.direction.y += (radial.y * p.radialAccel + tangential.y + config_.gravity.y) * dt;
        // Uses the velocity just updated above, so swapping the two steps would change the paths.
        p.position.x += p.direction.x * dt;
        p.position.y += p.direction.y * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

float ParticleEmitter::randomMinus1To1() {
    // The generator yields 0 to 4294967295, which maps to -1 and 1 inclusive.
    return static_cast<float>(static_cast<double>(random_()) / 4294967295.0 * 2.0 - 1.0);
}

}  // namespace engine
