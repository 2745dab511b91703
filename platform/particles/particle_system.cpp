/*
 * Drives a ParticleEmitter from a scene object. The public fields are copied into the emitter at
 * creation and by applySettings, so a field changed in between has no effect until then. Each
 * frame hands over the object's pose and then advances the emitter; switching the object on or off
 * starts or empties it.
 */
#include "platform/particles/particle_system.h"

#include "platform/core/engine.h"

namespace platform {

void ParticleBurstField::describe(RecordBuilder<ParticleBurstField>& r) {
    r.field("time", &ParticleBurstField::time).field("count", &ParticleBurstField::count);
}

void ParticleColourField::describe(RecordBuilder<ParticleColourField>& r) {
    r.field("time", &ParticleColourField::time).field("colour", &ParticleColourField::colour);
}

REALM_DESCRIBE(ParticleSystem) {
    type.field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("bursts", &ParticleSystem::bursts)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("direction", &ParticleSystem::direction)
        .field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius)
        .field("gravity", &ParticleSystem::gravity)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("colourOverLife", &ParticleSystem::colourOverLife)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("seed", &ParticleSystem::seed);
    type.operation("Play", &ParticleSystem::play)
        .operation("Stop", &ParticleSystem::stop)
        .operation("Clear", &ParticleSystem::clear)
        .operation("Emit", &ParticleSystem::emit);
}

ParticleSettings ParticleSystem::settingsFromFields() const {
    ParticleSettings s;
    s.duration = duration;
    s.looping = looping;
    s.emissionRate = emissionRate;
    for (const auto& b : bursts)
        s.bursts.push_back({b.time, b.count});
    // The pair may come in either order: {3, 1} still means 1 to 3 seconds.
    s.lifetimeMin = std::min(lifetime.x, lifetime.y);
    s.lifetimeMax = std::max(lifetime.x, lifetime.y);
    s.speedMin = std::min(startSpeed.x, startSpeed.y);
    s.speedMax = std::max(startSpeed.x, startSpeed.y);
    s.direction = direction;
    s.spreadDegrees = spread;
    s.radius = radius;
    s.gravity = gravity;
    s.startSize = startSize;
    s.endSize = endSize;
    for (const auto& k : colourOverLife)
        s.colourOverLife.push_back({k.time, k.colour});
    s.maxParticles = maxParticles;
    // Going through 32 bits stops a negative seed from sign-extending: -1 becomes 4294967295, the
    // same value reseed gets below.
    s.seed = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    return s;
}

void ParticleSystem::applySettings() {
    // The generator is not reseeded, so the random sequence carries on from where it was.
    emitter_.setSettings(settingsFromFields());
}

void ParticleSystem::onCreated() {
    // Remembered before the draw overwrites seed, since startAfresh could no longer tell a drawn
    // seed from a fixed one.
    drawsSeed_ = seed == 0;
    // The range starts at 1 because 0 means "draw one".
    if (drawsSeed_)
        seed = engine().random().range(1, 1 << 30);
    applySettings();
    emitter_.reseed(static_cast<std::uint32_t>(seed));
}

// Only the generator restarts: particles already out stay, and fields are not read again. A fixed
// seed replays its sequence from the beginning.
void ParticleSystem::startAfresh() {
    // The same draw a new copy would make, so reusing one leaves the engine's numbers as they were.
    if (drawsSeed_)
        seed = engine().random().range(1, 1 << 30);
    emitter_.reseed(static_cast<std::uint32_t>(seed));
}

void ParticleSystem::onEnabled() {
    if (playOnAwake)
        play();
}

// The random sequence is not rewound, so switching on again continues it unless startAfresh is
// called.
void ParticleSystem::onDisabled() {
    emitter_.stop();
    emitter_.clear();
}

void ParticleSystem::play() {
    emitter_.setOrigin(transform().position(), transform().rotation());
    emitter_.play();
}

void ParticleSystem::stop() {
    emitter_.stop();
}

void ParticleSystem::clear() {
    emitter_.clear();
}

void ParticleSystem::emit(int count) {
    // Emission is immediate, and the object may have moved since the last frame set the origin.
    emitter_.setOrigin(transform().position(), transform().rotation());
    emitter_.emit(count);
}

void ParticleSystem::onFrame() {
    // The pose goes in before the advance, so all births of this frame start from where the object
    // is now.
    emitter_.setOrigin(transform().position(), transform().rotation());
    emitter_.advance(engine().clock().frameTime());
}

}  // namespace platform
