#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "platform/audio/audio_clip.h"

// Plays clips on sources and mixes them, with one global volume over all. With a device open
// the device's callback pulls the mix; headless (tests, servers, SDL_AUDIODRIVER=dummy) the game
// clock moves the sources instead, so "is it still playing" reads the same either way.
namespace platform {

using AudioSourceId = std::uint32_t;  // 0 is no source

class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output device in kMixFormat. Stays headless, and says why in the log,
    // when SDL_AUDIODRIVER is "dummy" or no device can be opened. True when a device plays.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_ != 0; }
    // Silences the device while the application is in the background.
    void setPaused(bool paused);

    AudioSourceId createSource();
    void removeSource(AudioSourceId id);
    std::size_t sourceCount() const;

    // A clip in another format than kMixFormat is refused with a warning.
    void setClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> clip(AudioSourceId id) const;
    void setVolume(AudioSourceId id, float volume);  // clamped to 0..1
    float volume(AudioSourceId id) const;
    void setLoop(AudioSourceId id, bool loop);
    bool loop(AudioSourceId id) const;
    // Starts the clip from its beginning (again, if it was playing).
    void play(AudioSourceId id);
    void stop(AudioSourceId id);
    bool isPlaying(AudioSourceId id) const;
    // Seconds into the clip.
    double playbackTime(AudioSourceId id) const;

    void setGlobalVolume(float volume);  // clamped to 0..1
    float globalVolume() const;

    // Moves the sources on by `dt` seconds of game time; a non-looping source stops once its
    // clip has passed. Does nothing while a device is open: the device keeps the time then.
    void advance(float dt);
    // Mixes the next `frames` frames of every playing source into `out` (interleaved, kMixFormat)
    // and moves the sources on by them. The device callback calls this.
    void mix(float* out, int frames);

private:
    struct Source {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool loop = false;
        bool playing = false;
        double position = 0;  // frames into the clip
    };
    const Source* find(AudioSourceId id) const;
    Source* find(AudioSourceId id);
    void moveOn(Source& s, double frames);

    mutable std::mutex mutex_;
    std::map<AudioSourceId, Source> sources_;
    AudioSourceId nextId_ = 1;
    float globalVolume_ = 1;
    std::uint32_t device_ = 0;
};

}  // namespace platform
