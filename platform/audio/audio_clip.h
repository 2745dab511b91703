#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Sound clips in the one format the mixer works in, so mixing is plain addition.
namespace platform {

class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Interleaved 32-bit float samples.
struct AudioFormat {
    int sampleRate = 44100;
    int channels = 2;
    friend bool operator==(AudioFormat, AudioFormat) = default;
};
constexpr AudioFormat kMixFormat{44100, 2};

struct AudioClip {
    std::string name;
    AudioFormat format;
    std::vector<float> samples;

    std::size_t frames() const {
        return samples.size() / static_cast<std::size_t>(format.channels);
    }
    double seconds() const { return static_cast<double>(frames()) / format.sampleRate; }
};

// Reads a WAV file and converts it to `format`. A missing, damaged or empty file throws
// AudioClipError naming the file and what is wrong with it.
std::shared_ptr<const AudioClip> loadAudioClip(const std::filesystem::path& path,
                                               AudioFormat format = kMixFormat);

// Clips by name ("coin" is DIRECTORY/coin.wav), each read once and shared.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path directory, AudioFormat format = kMixFormat);
    const std::filesystem::path& directory() const { return directory_; }
    // Throws AudioClipError as loadAudioClip does; a failed name is tried again next time.
    std::shared_ptr<const AudioClip> get(const std::string& name);

private:
    std::filesystem::path directory_;
    AudioFormat format_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace platform
