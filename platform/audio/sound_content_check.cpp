#include <algorithm>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/core/content_checks.h"
#include "platform/core/engine.h"

namespace platform {

namespace {
// Every clip of content/sounds decodes, so a damaged one is found before a scene plays it.
std::vector<std::string> checkSounds(Engine& engine) {
    std::vector<std::string> errors;
    auto folder = engine.content().root() / "sounds";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return errors;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".wav")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            loadAudioClip(file);
        } catch (const AudioClipError& e) {
            errors.push_back(std::string(e.what()) + " (in " + engine.content().displayPath(file) +
                             "; export it again as a WAV)");
        }
    }
    return errors;
}

[[maybe_unused]] const bool registered = registerContentCheck("sounds", checkSounds);
}  // namespace

}  // namespace platform
