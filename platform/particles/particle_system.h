#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/particles/particle_emitter.h"

namespace platform {

struct ParticleBurstField {
    float time = 0;
    int count = 10;
    static void describe(RecordBuilder<ParticleBurstField>& r);
};

struct ParticleColourField {
    float time = 0;
    Color colour;
    static void describe(RecordBuilder<ParticleColourField>& r);
};

// Particles emitted from its object, advanced in the frame step on scaled game time. They live
// in world space, so a moving emitter leaves a trail. With playOnAwake it starts each time its
// object switches on; switching off stops it and clears its particles.
class ParticleSystem : public Behaviour {
    REALM_BEHAVIOUR(ParticleSystem)
public:
    bool playOnAwake = true;
    float duration = 1;
    bool looping = true;
    float emissionRate = 10;
    std::vector<ParticleBurstField> bursts;
    Vec2 lifetime{1, 1};    // [shortest, longest] seconds
    Vec2 startSpeed{1, 1};  // [slowest, fastest]
    Vec3 direction{0, 1, 0};
    float spread = 25;  // half-angle of the cone, degrees
    float radius = 0;
    Vec3 gravity{0, 0, 0};
    float startSize = 0.2f;
    float endSize = 0.2f;
    std::vector<ParticleColourField> colourOverLife;
    int maxParticles = 500;
    int seed = 0;  // 0: drawn from the engine's random numbers when created

    void play();
    void stop();
    void clear();
    void emit(int count);
    bool isPlaying() const { return emitter_.isPlaying(); }
    bool isEmitting() const { return emitter_.isEmitting(); }
    const std::vector<Particle>& particles() const { return emitter_.particles(); }
    // Takes changed fields into use; particles already out keep their lives.
    void applySettings();
    // For an object taken again from a pool: the seed is drawn anew when content left it to the
    // engine, as a freshly created copy's would be.
    void startAfresh();

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    ParticleSettings settingsFromFields() const;
    ParticleEmitter emitter_;
    bool drawsSeed_ = false;
};

}  // namespace platform
