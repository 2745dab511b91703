#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/engine_system.h"

namespace platform {

// The engine's sound: one mixer with the global volume, and the clips of content/sounds. An
// engine made with EngineConfig::playsSound opens the audio device (unless SDL_AUDIODRIVER=dummy); a headless one
// moves the sources on the game clock after every frame.
class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    // 0..1, applied to every source.
    void setGlobalVolume(float volume) { mixer_.setGlobalVolume(volume); }
    float globalVolume() const { return mixer_.globalVolume(); }

    AudioMixer& mixer() { return mixer_; }
    // A clip of content/sounds by name; nullptr, with one error in the log per name, when the
    // file is missing or damaged.
    std::shared_ptr<const AudioClip> clip(const std::string& name);

    void afterFrame() override;
    void applicationPaused(bool paused) override;

private:
    AudioMixer mixer_;
    AudioClipLibrary clips_;
    std::set<std::string> failed_;
};

}  // namespace platform
