#include "platform/audio/audio_clip.h"
#include "platform/core/content_checks.h"
#include "platform/core/engine.h"

namespace platform {

namespace {
// Every clip of content/sounds decodes, so a damaged one is found before a scene plays it.
std::vector<std::string> checkSounds(Engine& engine) {
    std::vector<std::string> errors;
    for (const auto& file : contentFiles(engine, "sounds", ".wav")) {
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
