#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

// CPU particles for hits, dust, magic and coins. Particles live in world space: moving the
// emitter leaves the ones already out behind it. All randomness comes from the seed, so the same
// settings, seed and steps give the same particles.
namespace platform {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

struct ParticleColourKey {
    float time = 0;  // 0 at birth, 1 at death
    Color colour;
};

struct ParticleSettings {
    float duration = 1;       // one cycle of emission, seconds
    bool looping = true;      // start the next cycle when one ends; else stop emitting
    float emissionRate = 10;  // particles a second during a cycle
    std::vector<ParticleBurst> bursts;
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    Vec3 direction{0, 1, 0};   // in the emitter's space
    float spreadDegrees = 25;  // half-angle of the cone particles leave in; 180 is every way
    float radius = 0;          // particles start anywhere in a ball this size
    Vec3 gravity{0, 0, 0};     // acceleration, world space
    float startSize = 0.2f, endSize = 0.2f;
    std::vector<ParticleColourKey> colourOverLife;  // by time; empty is white throughout
    int maxParticles = 500;
    std::uint64_t seed = 1;
};

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0;
    Color colour;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {});

    const ParticleSettings& settings() const { return settings_; }
    // Changing settings keeps the particles out; they finish the lives they were given.
    void setSettings(ParticleSettings settings);

    // Where new particles start, and the rotation applied to the emission direction.
    void setOrigin(Vec3 position, Quat rotation = {});

    // Starts a cycle from its beginning unless already emitting.
    void play();
    // Stops emitting; the particles out die in their own time.
    void stop();
    // Removes every particle at once (emitting goes on if it was).
    void clear();
    void reseed(std::uint64_t seed);
    // Emits `count` particles now, outside the cycle (a one-off puff).
    void emit(int count);

    bool isEmitting() const { return emitting_; }
    // True while emitting or while any particle is still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    float cycleTime() const { return static_cast<float>(cycleTime_); }

    void advance(float dt);
    const std::vector<Particle>& particles() const { return particles_; }

private:
    float random01();
    float randomRange(float lo, float hi);
    // Adds one particle born `age` seconds ago.
    void spawn(float age);
    // Emits what the cycle schedules in [from, to); a particle born at `from` is `ageAtFrom`
    // seconds old by the end of the advance.
    void emitScheduled(double from, double to, double ageAtFrom);
    Color colourAt(float lifeFraction) const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Vec3 origin_;
    Quat rotation_;
    bool emitting_ = false;
    double cycleTime_ = 0;
    std::uint64_t state_ = 0;
};

}  // namespace platform
