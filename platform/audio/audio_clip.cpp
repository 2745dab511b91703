/*
 * Loads WAV files as float samples in a requested format and keeps the results by name.
 * loadAudioClip reads the file through SDL, converts all its samples in one pass and trims the
 * result to whole frames; the failures it detects leave as an AudioClipError that starts with the
 * path. AudioClipLibrary::get turns a plain name into a path, calls the loader on a miss and
 * returns the same shared clip from then on. The map has no lock, so calls to get on one library
 * must not overlap.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Frees SDL's sample memory on every way out of the loader, including the throws. SDL_FreeWAV
// accepts null, so a failed load needs no special case.
struct WavBuffer {
    Uint8* data = nullptr;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

std::shared_ptr<const AudioClip> loadAudioClip(const std::filesystem::path& path,
                                               AudioFormat format) {
    const std::string file = path.string();
    // With an error code, a failing file query yields false instead of throwing filesystem_error,
    // so it too ends as an AudioClipError.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw AudioClipError(file +
                             ": sound file not found; check the clip name and that it is "
                             "in content/sounds");
    }
    SDL_AudioSpec stored{};
    WavBuffer wav;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &stored, &wav.data, &length)) {
        throw AudioClipError(file + ": not a readable WAV file (" + SDL_GetError() +
                             "); re-export it as PCM WAV");
    }
    if (length == 0)
        throw AudioClipError(file + ": the WAV file holds no samples");

    // One conversion of the whole clip: SDL's streaming converter holds back the tail of short
    // clips, which a one-shot conversion does not.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, stored.format, stored.channels, stored.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(format.channels), format.sampleRate) < 0) {
        throw AudioClipError(file + ": cannot convert its sample format (" + SDL_GetError() + ")");
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size, which is the
    // input length times len_mult.
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(buffer.data(), wav.data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        throw AudioClipError(file + ": converting the samples failed (" + SDL_GetError() + ")");
    }
    std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path.stem().string();
    clip->format = format;
    clip->samples.resize(converted / sizeof(float));
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
    std::size_t frameSamples = static_cast<std::size_t>(format.channels);
    // Drops an incomplete last frame, since the mixer steps in whole frames: 7 stereo floats
    // become 7 / 2 * 2 = 6.
    clip->samples.resize(clip->samples.size() / frameSamples * frameSamples);
    if (clip->samples.empty())
        throw AudioClipError(file + ": the WAV file holds no whole sample frame");
    return clip;
}

AudioClipLibrary::AudioClipLibrary(std::filesystem::path directory, AudioFormat format)
    : directory_(std::move(directory)), format_(format) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::get(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end())
        return it->second;
    if (name.empty() || name.find("..") != std::string::npos ||
        name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        // Clip names come from content; keep them inside the sound folder.
        throw AudioClipError((directory_ / name).string() +
                             ": a clip name is a plain file name without folders");
    }
    auto clip = loadAudioClip(directory_ / (name + ".wav"), format_);
    clips_.emplace(name, clip);
    return clip;
}

}  // namespace platform
