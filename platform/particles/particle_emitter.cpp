/*
 * Simulates particles on the CPU. Each advance first ages and moves the live particles, closing
 * the gaps left by dead ones, and then emits what the cycle schedules in the elapsed time.
 * Scheduled and one-off births both go through spawn, which draws from a single generator state,
 * so the order of calls shapes the result. play() only arms the cycle: its particles appear with
 * the next advance, already aged by the part of the step they have lived.
 */
#include "platform/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// A cycle shorter than this would spin the wrap-around loop for nothing.
constexpr float kShortestCycle = 1e-3f;
}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings settings) {
    setSettings(std::move(settings));
    // setSettings stores the seed without touching the generator; only reseed restarts the random
    // sequence.
    reseed(settings_.seed);
}

void ParticleEmitter::setSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    // The floor keeps each pass of the loop in advance using up time: a looping cycle of length 0
    // would never finish.
    settings_.duration = std::max(settings_.duration, kShortestCycle);
    settings_.emissionRate = std::max(settings_.emissionRate, 0.0f);
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    // colourAt walks the keys from first to last and needs their times ascending.
    std::sort(settings_.colourOverLife.begin(), settings_.colourOverLife.end(),
              [](const auto& a, const auto& b) { return a.time < b.time; });
}

void ParticleEmitter::setOrigin(Vec3 position, Quat rotation) {
    origin_ = position;
    rotation_ = rotation;
}

void ParticleEmitter::play() {
    if (emitting_)
        return;
    emitting_ = true;
    cycleTime_ = 0;
}

void ParticleEmitter::stop() {
    emitting_ = false;
}

void ParticleEmitter::clear() {
    particles_.clear();
}

void ParticleEmitter::reseed(std::uint64_t seed) {
    state_ = seed;
}

float ParticleEmitter::random01() {
    // splitmix64: tiny, fast and the same on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

float ParticleEmitter::randomRange(float lo, float hi) {
    return lo + (hi - lo) * random01();
}

Color ParticleEmitter::colourAt(float life) const {
    const auto& keys = settings_.colourOverLife;
    if (keys.empty())
        return {};
    if (life <= keys.front().time)
        return keys.front().colour;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after `life` closes the interval: with keys at 0.2 and 0.6, a life
        // of 0.3 gives t = 0.25.
        if (life <= keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float span = b.time - a.time;
            float t = span > 0 ? (life - a.time) / span : 1;
            return {lerp(a.colour.r, b.colour.r, t), lerp(a.colour.g, b.colour.g, t),
                    lerp(a.colour.b, b.colour.b, t), lerp(a.colour.a, b.colour.a, t)};
        }
    }
    return keys.back().colour;
}

void ParticleEmitter::spawn(float age) {
    // Births beyond the cap are dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles)
        return;
    Particle p;
    // The floor keeps age / lifetime defined when the settings give a lifetime of 0.
    p.lifetime = std::max(randomRange(settings_.lifetimeMin, settings_.lifetimeMax), 1e-4f);
    float speed = randomRange(settings_.speedMin, settings_.speedMax);

    // A direction inside the cone, uniform over the cap of the sphere it cuts.
    float spread = clamp(settings_.spreadDegrees, 0, 180) * kDegToRad;
    // Equal steps in the cosine cut equal areas from a sphere, which makes the spread even. At 90
    // degrees a draw of 0.5 gives cosTheta = 0.5, which is 60 degrees off the axis.
    float cosTheta = 1 - random01() * (1 - std::cos(spread));
    float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    float phi = 2 * kPi * random01();
    Vec3 axis = settings_.direction.normalized();
    if (axis.lengthSquared() == 0)
        axis = {0, 1, 0};
    // The helper must not be parallel to the axis, or the cross product would vanish;
    // near-vertical axes use X instead.
    Vec3 helper = std::fabs(axis.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 t1 = cross(helper, axis).normalized();
    Vec3 t2 = cross(axis, t1);
    Vec3 dir = t1 * (sinTheta * std::cos(phi)) + t2 * (sinTheta * std::sin(phi)) + axis * cosTheta;

    Vec3 offset;
    if (settings_.radius > 0) {
        // Points in the cube are redrawn until one falls inside the unit ball, so the number of
        // draws varies from particle to particle.
        do {
            offset = {randomRange(-1, 1), randomRange(-1, 1), randomRange(-1, 1)};
        } while (offset.lengthSquared() > 1);
        offset *= settings_.radius;
    }
    // The random draws above happen even for a particle that dies within this step, so one
    // particle more or less never shifts the sequence of the others.
    if (age >= p.lifetime)
        return;

    Vec3 g = settings_.gravity;
    p.velocity = rotation_ * dir * speed;
    // Uses the launch velocity, so gravity is added to p.velocity only afterwards. Gravity is in
    // world space and is not rotated.
    p.position = origin_ + rotation_ * offset + p.velocity * age + g * (0.5f * age * age);
    p.velocity += g * age;
    p.age = age;
    float life = p.age / p.lifetime;
    p.size = lerp(settings_.startSize, settings_.endSize, life);
    p.colour = colourAt(life);
    particles_.push_back(p);
}

void ParticleEmitter::emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn(0);
}

void ParticleEmitter::emitScheduled(double from, double to, double ageAtFrom) {
    // Bursts and the steady stream fall at fixed cycle times, each in [from, to) exactly once,
    // however the steps cut the cycle.
    for (const ParticleBurst& b : settings_.bursts) {
        // With from = 0.25 and ageAtFrom = 0.1, a burst at 0.3 is born 0.05 seconds old.
        if (b.time >= from && b.time < to) {
            for (int i = 0; i < b.count; ++i)
                spawn(static_cast<float>(ageAtFrom - (b.time - from)));
        }
    }
    double rate = settings_.emissionRate;
    if (rate <= 0)
        return;
    // Particle k is due at k / rate. At rate 10, the span 0.25 to 0.45 gives first = 3 and end =
    // 5, so births fall at 0.3 and 0.4.
    double first = std::ceil(from * rate);
    double end = std::ceil(to * rate);
    for (double k = first; k < end; k += 1) {
        spawn(static_cast<float>(ageAtFrom - (k / rate - from)));
    }
}

void ParticleEmitter::advance(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0))
        return;
    Vec3 g = settings_.gravity;
    // Survivors slide down over the dead in place, keeping their order; kept never passes i.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime)
            continue;
        // Exact for constant gravity, so the path does not depend on the step length.
        p.position += p.velocity * dt + g * (0.5f * dt * dt);
        p.velocity += g * dt;
        float life = p.age / p.lifetime;
        p.size = lerp(settings_.startSize, settings_.endSize, life);
        p.colour = colourAt(life);
        particles_[kept++] = p;
    }
    // Must come before emission: the dead free their room under the cap, and newborns, already
    // aged by spawn, are not moved twice.
    particles_.resize(kept);

    double remaining = dt;
    // One pass per cycle touched. With duration 1, cycleTime_ 0.9 and dt 0.3, the first pass emits
    // [0.9, 1) and the second, with 0.2 left, emits [0, 0.2).
    while (emitting_ && remaining > 0) {
        double to = cycleTime_ + remaining;
        if (to < settings_.duration) {
            emitScheduled(cycleTime_, to, remaining);
            cycleTime_ = to;
            break;
        }
        emitScheduled(cycleTime_, settings_.duration, remaining);
        remaining -= settings_.duration - cycleTime_;
        if (settings_.looping) {
            cycleTime_ = 0;
        } else {
            cycleTime_ = settings_.duration;
            emitting_ = false;
        }
    }
}

}  // namespace platform
