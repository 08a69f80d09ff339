// The particle simulation: exact emission over uneven frames, the particle cap, finite effects
// ending, and how particles follow a moving emitter per position type.
#include "engine/media/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

engine::ParticleConfig steadyConfig(int maxParticles, float life) {
    engine::ParticleConfig c;
    c.maxParticles = maxParticles;
    c.life = life;
    c.speed = 50;
    c.angle = 0;
    return c;
}

// 37 frame times of uneven length that add up to `total` seconds.
std::vector<float> unevenSteps(double total) {
    std::vector<double> weights;
    for (int i = 0; i < 37; ++i) weights.push_back(1.0 + (i * 7 % 5) * 0.6);
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<float> steps;
    for (double w : weights) steps.push_back(static_cast<float>(w / sum * total));
    return steps;
}

TEST(ParticleEmitter, EmitsRateTimesTimeOverUnevenFrames) {
    // 100 particles over a 10 s life: 10 per second, none die within the run.
    engine::ParticleEmitter emitter(steadyConfig(100, 10));
    ASSERT_FLOAT_EQ(emitter.config().emissionRate(), 10);
    double elapsed = 0;
    for (float dt : unevenSteps(2.5)) {
        emitter.update(dt);
        elapsed += dt;
        // Never ahead of the exact count, never more than one behind.
        EXPECT_LE(emitter.particleCount(), static_cast<int>(elapsed * 10 + 1e-4));
        EXPECT_GE(emitter.particleCount(), static_cast<int>(elapsed * 10 + 1e-4) - 1);
    }
    EXPECT_EQ(emitter.particleCount(), 25);
}

TEST(ParticleEmitter, AliveParticlesAreCappedByMaxParticles) {
    // Lifespan variance makes some live longer than maxParticles / rate allows.
    engine::ParticleConfig c = steadyConfig(20, 1);
    c.lifeVar = 0.9f;
    engine::ParticleEmitter emitter(c);
    int most = 0;
    for (int frame = 0; frame < 600; ++frame) {
        emitter.update(1.0f / 60);
        most = std::max(most, emitter.particleCount());
    }
    EXPECT_EQ(most, 20);
}

TEST(ParticleEmitter, ParticlesDieAtTheEndOfTheirLife) {
    engine::ParticleEmitter emitter(steadyConfig(10, 0.5f));  // 20 per second
    emitter.update(0.25f);
    EXPECT_EQ(emitter.particleCount(), 5);
    emitter.stopSystem();
    // Particles owed by a step are born at its end, so these are 0.45 s old, then 0.55 s.
    emitter.update(0.45f);
    EXPECT_EQ(emitter.particleCount(), 5);
    emitter.update(0.1f);
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_FALSE(emitter.isActive());
}

TEST(ParticleEmitter, FiniteDurationStopsEmittingThenBecomesInactive) {
    engine::ParticleConfig c = steadyConfig(100, 1);  // 100 per second
    c.duration = 0.5f;
    engine::ParticleEmitter emitter(c);
    for (float dt : unevenSteps(0.7)) emitter.update(dt);
    EXPECT_FALSE(emitter.isEmitting());
    EXPECT_TRUE(emitter.isActive());
    // Only the half second inside the duration emitted.
    EXPECT_EQ(emitter.particleCount(), 50);
    for (int frame = 0; frame < 60 && emitter.isActive(); ++frame) emitter.update(1.0f / 60);
    EXPECT_EQ(emitter.particleCount(), 0);
    EXPECT_FALSE(emitter.isActive());

    emitter.resetSystem();
    EXPECT_TRUE(emitter.isEmitting());
    emitter.update(0.1f);
    EXPECT_EQ(emitter.particleCount(), 10);
}

TEST(ParticleEmitter, ForeverEmitterKeepsEmitting) {
    engine::ParticleEmitter emitter(steadyConfig(30, 1));
    for (int frame = 0; frame < 600; ++frame) emitter.update(1.0f / 60);
    EXPECT_TRUE(emitter.isEmitting());
    EXPECT_GE(emitter.particleCount(), 29);
}

TEST(ParticleEmitter, GroupedParticlesFollowTheEmitterFreeOnesStayInTheWorld) {
    engine::ParticleConfig c = steadyConfig(10, 5);
    c.speed = 0;
    for (auto type : {engine::ParticlePositionType::Grouped, engine::ParticlePositionType::Free,
                      engine::ParticlePositionType::Relative}) {
        engine::ParticleEmitter emitter(c);
        emitter.setPositionType(type);
        emitter.update(0.5f, {100, 200});  // 2 per second: one particle
        ASSERT_EQ(emitter.particleCount(), 1);
        const engine::ParticleVec before = emitter.drawPosition(emitter.particles()[0]);
        emitter.update(0.01f, {130, 160});  // the emitter moved by (30, -40)
        const engine::ParticleVec after = emitter.drawPosition(emitter.particles()[0]);
        if (type == engine::ParticlePositionType::Grouped) {
            EXPECT_FLOAT_EQ(after.x, before.x);
            EXPECT_FLOAT_EQ(after.y, before.y);
        } else {
            // Drawn relative to the emitter, the particle moves back by exactly the emitter's
            // move: it stays where it was in the reference frame.
            EXPECT_FLOAT_EQ(after.x, before.x - 30);
            EXPECT_FLOAT_EQ(after.y, before.y + 40);
        }
    }
}

TEST(ParticleEmitter, GravityAndColourChangeOverLife) {
    engine::ParticleConfig c = steadyConfig(1, 2);
    c.speed = 0;
    c.gravity = {0, -10};
    c.startColor = {1, 0, 0, 1};
    c.endColor = {0, 0, 1, 0};
    c.startSize = 10;
    c.endSize = 30;
    engine::ParticleEmitter emitter(c);
    emitter.update(2.0f);  // owed exactly one, at the end of this step
    ASSERT_EQ(emitter.particleCount(), 1);
    emitter.update(1.0f);
    const engine::Particle& p = emitter.particles()[0];
    EXPECT_FLOAT_EQ(p.direction.y, -10);
    EXPECT_FLOAT_EQ(p.position.y, -10);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.b, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    EXPECT_FLOAT_EQ(p.size, 20);
}

TEST(ParticleEmitter, RadiusModeSpiralsFromMaxTowardMinRadius) {
    engine::ParticleConfig c = steadyConfig(1, 2);
    c.mode = engine::EmitterMode::Radius;
    c.maxRadius = 100;
    c.minRadius = 20;
    c.rotatePerSecond = 90;
    engine::ParticleEmitter emitter(c);
    emitter.update(2.0f);
    ASSERT_EQ(emitter.particleCount(), 1);
    emitter.update(1.0f);
    const engine::Particle& p = emitter.particles()[0];
    EXPECT_FLOAT_EQ(p.radius, 60);
    EXPECT_NEAR(std::hypot(p.position.x, p.position.y), 60, 1e-3);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    engine::ParticleConfig c = steadyConfig(50, 1);
    c.angleVar = 180;
    c.speedVar = 40;
    c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    auto run = [&](std::uint32_t seed) {
        engine::ParticleEmitter emitter(c);
        emitter.setSeed(seed);
        for (int frame = 0; frame < 30; ++frame) emitter.update(1.0f / 60);
        std::vector<float> xs;
        for (const engine::Particle& p : emitter.particles()) xs.push_back(p.position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    EXPECT_EQ(run(engine::ParticleEmitter::kDefaultSeed), [&] {
        engine::ParticleEmitter emitter(c);
        for (int frame = 0; frame < 30; ++frame) emitter.update(1.0f / 60);
        std::vector<float> xs;
        for (const engine::Particle& p : emitter.particles()) xs.push_back(p.position.x);
        return xs;
    }());
}

}  // namespace
