#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

namespace platform {

class AudioSystem;

// Plays a clip of content/sounds through the engine's AudioSystem. With playOnAwake it starts
// each time its object switches on; switching off stops it.
class AudioSource : public Behaviour {
    REALM_BEHAVIOUR(AudioSource)
public:
    SoundRef clip;
    float volume = 1;  // 0..1, under the global volume
    bool loop = false;
    bool playOnAwake = true;

    void play();
    void stop();
    bool isPlaying() const;
    // Changes the clip; a playing source stops.
    void setClip(const std::string& name);

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    AudioSystem* system() const;
    void sync();

    AudioSourceId source_ = 0;
    std::string loadedClip_;
    bool pushed_ = false;
    float pushedVolume_ = 0;
    bool pushedLoop_ = false;
};

}  // namespace platform
