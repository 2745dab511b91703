/*
 * Owns the engine's mixer and clip library, opens the output device if the configuration asks for
 * sound, and passes frame time and application pauses on to the mixer.
 */
#include "platform/audio/audio_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

REALM_ENGINE_SYSTEM(AudioSystem);

AudioSystem::AudioSystem(Engine& engine)
    : EngineSystem(engine), clips_(engine.content().root() / "sounds") {
    if (engine.config().playsSound)
        mixer_.openDevice();
}

AudioSystem::~AudioSystem() {
    mixer_.closeDevice();
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
    if (failed_.count(name))
        return nullptr;
    try {
        return clips_.get(name);
    } catch (const AudioClipError& e) {
        // A failed name stays refused for the life of this system, so a file repaired meanwhile is
        // not picked up.
        failed_.insert(name);
        log::error(std::string("Sound '") + name + "' cannot be played: " + e.what());
        return nullptr;
    }
}

void AudioSystem::afterFrame() {
    mixer_.advance(engine().clock().frameTime());
}

}  // namespace platform

namespace platform {

// Sound stops while the game is in the background and resumes where it was.
void AudioSystem::applicationPaused(bool paused) {
    mixer().setPaused(paused);
}

}  // namespace platform
