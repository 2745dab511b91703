/*
 * Drives a ParticleEmitter directly, without engine or scene, by calling play() and then advance()
 * with chosen time steps. The tests compare particle counts and positions with numbers worked out
 * from the settings: rate, bursts, lifetime, speed and gravity. They separate two conditions:
 * emitting means new particles still come, playing also holds while old ones are alive.
 */
#include <gtest/gtest.h>

#include "platform/particles/particle_emitter.h"

using namespace platform;

namespace {

// A life of 100 s outlasts every test run here, so no particle dies and the number alive equals
// the number emitted in cycles of 1 s.
ParticleSettings longLived(float rate, bool looping) {
    ParticleSettings s;
    s.emissionRate = rate;
    s.looping = looping;
    s.duration = 1;
    s.lifetimeMin = s.lifetimeMax = 100;
    return s;
}

}  // namespace

TEST(ParticleEmitter, StoppedSystemDiesOut) {
    ParticleSettings s;
    s.emissionRate = 30;
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.5f;
    ParticleEmitter e(s);
    EXPECT_FALSE(e.isPlaying());
    e.play();
    for (int i = 0; i < 90; ++i)
        e.advance(1.0f / 60);
    // After 1.5 s at 30 per second, those born in the last 0.3 to 0.5 s are alive, roughly 9 to
    // 15.
    EXPECT_GT(e.particles().size(), 5u);
    e.stop();
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isPlaying());  // what is out lives on
    size_t before = e.particles().size();
    e.advance(0.1f);
    EXPECT_LE(e.particles().size(), before);
    EXPECT_GT(e.particles().size(), 0u);
    // 0.1 + 0.41 s is just over the longest life of 0.5 s.
    e.advance(0.41f);
    EXPECT_TRUE(e.particles().empty());
    EXPECT_FALSE(e.isPlaying());

    e.play();
    e.advance(0.2f);
    EXPECT_TRUE(e.isPlaying());
    e.clear();
    // With nothing left alive, stop() ends playing immediately.
    e.stop();
    EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleEmitter, EmitsTheScheduledCountWhateverTheSteps) {
    // The steps range from a frame to 2.5 s, which spans more than two cycles in one call; none
    // may lose or repeat a particle.
    for (float dt : {1.0f / 60, 0.1f, 0.25f, 0.3f, 1.0f, 2.5f}) {
        SCOPED_TRACE(dt);
        ParticleSettings s = longLived(10, false);
        s.bursts = {{0, 5}, {0.5f, 3}};
        ParticleEmitter once(s);
        once.play();
        for (float t = 0; t < 3; t += dt)
            once.advance(dt);
        EXPECT_EQ(once.particles().size(), 18u);  // 10 streamed + 8 burst, one cycle
        EXPECT_FALSE(once.isEmitting());

        s.looping = true;
        ParticleEmitter looped(s);
        looped.play();
        double t = 0;
        // Whole steps are taken while they fit, then the remainder, so each run ends at 3.05 s. A
        // step of 2.5 leaves 0.55.
        for (; t + dt <= 3.05; t += dt)
            looped.advance(dt);
        looped.advance(static_cast<float>(3.05 - t));
        // Three whole cycles, then the fourth's opening burst and first streamed particle.
        EXPECT_EQ(looped.particles().size(), 3 * 18u + 6u);
        EXPECT_TRUE(looped.isEmitting());
    }
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleSettings s;
    s.emissionRate = 50;
    s.speedMin = 1;
    s.speedMax = 4;
    s.spreadDegrees = 60;
    s.radius = 0.5f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 2;
    ParticleEmitter a(s), b(s);
    // Only c is built after this change; a and b must keep the earlier seed.
    s.seed = 2;
    ParticleEmitter c(s);
    for (ParticleEmitter* e : {&a, &b, &c}) {
        e->play();
        for (int i = 0; i < 60; ++i)
            e->advance(1.0f / 60);
    }
    ASSERT_EQ(a.particles().size(), b.particles().size());
    for (size_t i = 0; i < a.particles().size(); ++i) {
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    }
    EXPECT_FALSE(a.particles()[3].position == c.particles()[3].position);
}

TEST(ParticleEmitter, MotionSpreadAndLookOverLife) {
    ParticleSettings s;
    s.emissionRate = 0;
    s.bursts = {{0, 200}};
    s.speedMin = s.speedMax = 2;
    s.direction = {0, 0, 1};
    s.spreadDegrees = 30;
    s.gravity = {0, -10, 0};
    s.lifetimeMin = s.lifetimeMax = 2;
    s.startSize = 1;
    s.endSize = 0;
    s.colourOverLife = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}};
    ParticleEmitter e(s);
    e.setOrigin({5, 0, 0}, Quat::fromEuler(0, 90, 0));  // emits towards +X
    e.play();
    for (int i = 0; i < 50; ++i)
        e.advance(0.02f);  // one second
    ASSERT_EQ(e.particles().size(), 200u);
    for (const Particle& p : e.particles()) {
        // Within the cone about +X, having flown 2 units along its own direction.
        Vec3 d = Vec3{p.position.x - 5, p.position.y + 5, p.position.z} / 2;  // undo gravity
        // After 1 s gravity has moved each particle by -0.5 * 10 = -5, and speed 2 has carried it
        // 2 units. With both undone, d should have length 1.
        EXPECT_NEAR(d.length(), 1, 0.02f);
        EXPECT_GE(d.x, std::cos(30 * kDegToRad) - 0.02f);
        // One second is half of the 2 s life, so size, red and alpha are each halfway from 1 to 0.
        EXPECT_NEAR(p.size, 0.5f, 1e-4);
        EXPECT_NEAR(p.colour.r, 0.5f, 1e-4);
        EXPECT_NEAR(p.colour.a, 0.5f, 1e-4);
    }
}
