/*
 * Mixes playing clips into one stereo float stream and keeps each source's position in frames.
 * With a device open, SDL's audio thread calls fillDeviceBuffer, which runs mix; without one,
 * advance moves the same positions by game time. Both go through moveOn, so looping and ending
 * follow the same rules. The mutex guards the sources and the global volume, because game calls
 * and the callback may overlap. The device handle is outside that lock, so opening, closing,
 * pausing and advancing belong on one thread.
 */
#include "platform/audio/audio_mixer.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/log.h"

namespace platform {

namespace {

// SDL gives the length in bytes, while mix counts frames: 8192 bytes / (4 bytes * 2 channels) =
// 1024 frames.
void SDLCALL fillDeviceBuffer(void* userdata, Uint8* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    int frames = length / static_cast<int>(sizeof(float) * kMixFormat.channels);
    mixer->mix(reinterpret_cast<float*>(stream), frames);
}

// Runs a call into the sound library with stderr closed: without a device it writes lines of its
// own there, and the one warning we log says what matters.
template <class Call>
auto quietly(Call call) {
    // Pushes out text already buffered for stderr, which would otherwise be lost if it were
    // flushed during the redirection.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved, because without that copy stderr could not
    // be restored afterwards.
    if (saved >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    auto result = call();
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0)
        close(null);
    return result;
}

}  // namespace

AudioMixer::~AudioMixer() {
    closeDevice();
}

bool AudioMixer::openDevice() {
    // A second call must not start the subsystem again: SDL counts the starts, and closeDevice
    // undoes just one.
    if (device_ != 0)
        return true;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver && std::string(driver) == "dummy") {
        log::info(
            "Audio runs without a device (SDL_AUDIODRIVER=dummy); sounds keep time but are "
            "silent.");
        return false;
    }
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        log::warning(std::string("No audio: the sound system did not start (") + SDL_GetError() +
                     "); the game goes on silent. Check the machine's sound output.");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixFormat.sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(kMixFormat.channels);
    want.samples = 1024;
    want.callback = fillDeviceBuffer;
    want.userdata = this;
    // No allowed changes: SDL converts to the device's own format behind the callback.
    SDL_AudioSpec have{};
    device_ = quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); });
    if (device_ == 0) {
        log::warning(std::string("No audio: no output device could be opened (") + SDL_GetError() +
                     "); the game goes on silent. Check the machine's sound output.");
        // Balances the successful SDL_InitSubSystem above, since closeDevice returns early when
        // there is no device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused, so the callback first runs after this call, when device_ is
    // already set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioMixer::closeDevice() {
    if (device_ == 0)
        return;
    // Closing waits for a running callback, so the mixer is never used after this returns.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// While the device is paused no callback pulls the mix, and advance still does nothing because
// device_ is set, so the positions stand still. Without a device this has no effect.
void AudioMixer::setPaused(bool paused) {
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

AudioSourceId AudioMixer::createSource() {
    std::lock_guard lock(mutex_);
    AudioSourceId id = nextId_++;
    sources_.emplace(id, Source{});
    return id;
}

void AudioMixer::removeSource(AudioSourceId id) {
    std::lock_guard lock(mutex_);
    sources_.erase(id);
}

std::size_t AudioMixer::sourceCount() const {
    std::lock_guard lock(mutex_);
    return sources_.size();
}

// Both overloads expect the caller to hold mutex_, and the pointer may be used only under that
// same lock, since removeSource can erase the entry once it is released. An unknown id gives null,
// which the callers treat as a source that does nothing.
const AudioMixer::Source* AudioMixer::find(AudioSourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

AudioMixer::Source* AudioMixer::find(AudioSourceId id) {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second;
}

void AudioMixer::setClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) {
    if (clip && !(clip->format == kMixFormat)) {
        log::warning("Audio clip \"" + clip->name + "\" is not in the mixer's format (" +
                     std::to_string(clip->format.sampleRate) + " Hz, " +
                     std::to_string(clip->format.channels) +
                     " channels); it was not set. Load it with loadAudioClip's default format.");
        return;
    }
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->clip = std::move(clip);
        // The old position counts frames of the previous clip and could lie past the end of a
        // shorter new one, where mix would read beyond the samples.
        s->position = 0;
        if (!s->clip)
            s->playing = false;
    }
}

std::shared_ptr<const AudioClip> AudioMixer::clip(AudioSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s ? s->clip : nullptr;
}

void AudioMixer::setVolume(AudioSourceId id, float volume) {
    std::lock_guard lock(mutex_);
    // The finite check comes first because clamp passes NaN through, and a NaN gain would spoil
    // the summed output. Infinity becomes 0 as well, not 1.
    if (Source* s = find(id))
        s->volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
}

float AudioMixer::volume(AudioSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s ? s->volume : 0;
}

void AudioMixer::setLoop(AudioSourceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id))
        s->loop = loop;
}

bool AudioMixer::loop(AudioSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s && s->loop;
}

void AudioMixer::play(AudioSourceId id) {
    std::lock_guard lock(mutex_);
    Source* s = find(id);
    if (!s)
        return;
    if (!s->clip) {
        log::warning("An audio source was told to play without a clip; set its clip first.");
        return;
    }
    s->playing = true;
    s->position = 0;
}

void AudioMixer::stop(AudioSourceId id) {
    std::lock_guard lock(mutex_);
    if (Source* s = find(id)) {
        s->playing = false;
        s->position = 0;
    }
}

bool AudioMixer::isPlaying(AudioSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s && s->playing;
}

// Converts frames to seconds: position 22050 at 44100 Hz is 0.5. A looping source starts again
// from near 0 on each pass, and a stopped or finished one reads 0.
double AudioMixer::playbackTime(AudioSourceId id) const {
    std::lock_guard lock(mutex_);
    const Source* s = find(id);
    return s ? s->position / kMixFormat.sampleRate : 0;
}

void AudioMixer::setGlobalVolume(float volume) {
    std::lock_guard lock(mutex_);
    globalVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0;
}

float AudioMixer::globalVolume() const {
    std::lock_guard lock(mutex_);
    return globalVolume_;
}

// Needs mutex_ held and a clip of at least one frame, and then leaves the position within 0 up to,
// but not including, the clip length. A loop keeps the overshoot so that it stays in time: in a
// 1000-frame clip, 950 + 200 = 1150 wraps to 150. A one-shot source stops and rewinds instead.
void AudioMixer::moveOn(Source& s, double frames) {
    double length = static_cast<double>(s.clip->frames());
    s.position += frames;
    if (s.position < length)
        return;
    if (s.loop) {
        s.position = std::fmod(s.position, length);
    } else {
        s.playing = false;
        s.position = 0;
    }
}

void AudioMixer::advance(float dt) {
    // Written as !(dt > 0) so that NaN is turned away along with zero and negative steps.
    if (device_ != 0 || !(dt > 0))
        return;
    std::lock_guard lock(mutex_);
    for (auto& [id, s] : sources_) {
        if (s.playing && s.clip)
            moveOn(s, static_cast<double>(dt) * kMixFormat.sampleRate);
    }
}

void AudioMixer::mix(float* out, int frames) {
    const int channels = kMixFormat.channels;
    // The sources are added onto the buffer, so it must start at zero; this also gives silence
    // when nothing plays.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * channels);
    std::lock_guard lock(mutex_);
    for (auto& [id, s] : sources_) {
        if (!s.playing || !s.clip)
            continue;
        const float gain = s.volume * globalVolume_;
        const float* samples = s.clip->samples.data();
        const std::size_t length = s.clip->frames();
        int done = 0;
        // One buffer may span several passes of a short loop: a 300-frame clip fills 1024 frames
        // as 300 + 300 + 300 + 124. When a one-shot clip ends, moveOn clears playing, which leaves
        // this loop and keeps the rest silent.
        while (done < frames && s.playing) {
            // The position can carry a fraction left by advance, so it is cut down to a whole
            // frame for indexing. Being below the clip length, it leaves at least one frame to
            // take, so each pass makes progress.
            auto at = static_cast<std::size_t>(s.position);
            int take = static_cast<int>(std::min<std::size_t>(length - at, frames - done));
            // A silent source skips only the adding; it still moves on below, so raising the
            // volume later finds it at the right place.
            if (gain > 0) {
                const float* from = samples + at * channels;
                float* to = out + static_cast<std::size_t>(done) * channels;
                for (int i = 0; i < take * channels; ++i)
                    to[i] += from[i] * gain;
            }
            done += take;
            moveOn(s, take);
        }
    }
    // Limits the finished sum rather than each step, so the order of the sources does not matter:
    // 0.8 + 0.8 - 0.7 gives 0.9, where clamping after each addition would give 0.3.
    for (int i = 0; i < frames * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
