/*
 * Ties a behaviour's clip, volume and loop fields to one source in the engine's mixer. onEnabled
 * creates that source and onDisabled removes it, so source_ is nonzero only in between. The public
 * fields may be changed at any time; sync compares them with the values last sent and passes on
 * the differences, each frame and before playing.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

REALM_DESCRIBE(AudioSource) {
    type.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
    type.operation("Play", &AudioSource::play).operation("Stop", &AudioSource::stop);
}

AudioSystem* AudioSource::system() const {
    return engine().system<AudioSystem>();
}

void AudioSource::onEnabled() {
    if (AudioSystem* audio = system()) {
        source_ = audio->mixer().createSource();
        // A new mixer source has no clip and default settings, so what was sent to the previous
        // one is forgotten and sync sends everything again.
        loadedClip_.clear();
        pushed_ = false;
        sync();
        if (playOnAwake)
            play();
    }
}

void AudioSource::onDisabled() {
    if (AudioSystem* audio = system(); audio && source_ != 0)
        audio->mixer().removeSource(source_);
    source_ = 0;
}

void AudioSource::sync() {
    AudioSystem* audio = system();
    if (!audio || source_ == 0)
        return;
    AudioMixer& mixer = audio->mixer();
    if (loadedClip_ != clip.name) {
        // The name is recorded before the clip is fetched, so a clip that fails to load is not
        // requested again on each frame.
        loadedClip_ = clip.name;
        mixer.setClip(source_, clip.empty() ? nullptr : audio->clip(clip.name));
    }
    // Each frame asks; the mixer (behind its lock) only hears of a change.
    if (!pushed_ || volume != pushedVolume_ || loop != pushedLoop_) {
        mixer.setVolume(source_, volume);
        mixer.setLoop(source_, loop);
        pushed_ = true;
        pushedVolume_ = volume;
        pushedLoop_ = loop;
    }
}

void AudioSource::setClip(const std::string& name) {
    clip.name = name;
    sync();
}

void AudioSource::play() {
    if (source_ == 0) {
        log::warning("The AudioSource on '" + object().path() +
                     "' cannot play while it or its object is switched off; enable it first.");
        return;
    }
    // Brings over fields changed since the last frame, so that play starts the current clip at the
    // current volume.
    sync();
    if (AudioSystem* audio = system(); audio && audio->mixer().clip(source_)) {
        // A clip that has a name but did not load gets no warning here, because AudioSystem::clip
        // has already logged the error.
        audio->mixer().play(source_);
    } else if (clip.empty()) {
        log::warning("The AudioSource on '" + object().path() +
                     "' has no clip to play; set its \"clip\" to a sound of content/sounds.");
    }
}

void AudioSource::stop() {
    if (AudioSystem* audio = system(); audio && source_ != 0)
        audio->mixer().stop(source_);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = system();
    return audio && source_ != 0 && audio->mixer().isPlaying(source_);
}

void AudioSource::onFrame() {
    sync();
}

}  // namespace platform
