#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/render/pixel_image.h"

namespace platform {

namespace {
// Every picture of content/sprites decodes, so a damaged one is found before a panel shows it.
std::vector<std::string> checkSprites(Engine& engine) {
    std::vector<std::string> errors;
    for (const auto& file : contentFiles(engine, "sprites", ".png")) {
        PixelImage image;
        std::string error;
        if (!loadImageFile(file.string(), image, error))
            errors.push_back(engine.content().displayPath(file) + ": the sprite does not decode (" +
                             error + "); export it again as a PNG");
    }
    return errors;
}

[[maybe_unused]] const bool registered = registerContentCheck("sprites", checkSprites);
}  // namespace

}  // namespace platform
