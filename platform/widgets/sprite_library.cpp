/*
 * Loads sprite images from PNG files and caches them by name. SpriteLibrary::get builds the path,
 * loads on the first request and answers later ones from the map. Failures are cached as well, so
 * callers can ask again each frame without more file reads or log messages.
 */
#include "platform/widgets/sprite_library.h"

#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/pixel_image.h"

namespace platform {

std::optional<SpritePixels> loadSpritePng(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a file system failure as false instead of throwing, so it
    // ends in the same message as a missing file.
    if (!std::filesystem::is_regular_file(path, error)) {
        log::error("sprite file " + path +
                   " is missing: add the PNG there or fix the sprite name; the widget draws a "
                   "plain colour box meanwhile");
        return std::nullopt;
    }
    PixelImage image;
    std::string reason;
    if (!loadImageFile(path, image, reason)) {
        log::error("sprite file " + path + " could not be read as a PNG (" + reason +
                   "): save it again as a PNG; the widget draws a plain colour box meanwhile");
        return std::nullopt;
    }
    SpritePixels sprite;
    sprite.width = image.width;
    sprite.height = image.height;
    sprite.rgba.assign(image.pixels.begin(), image.pixels.end());
    return sprite;
}

SpriteLibrary::SpriteLibrary(std::string folder) : folder_(std::move(folder)) {}

std::string SpriteLibrary::defaultFolder() {
    return std::string(REALM_SOURCE_DIR) + "/content/sprites";
}

std::string SpriteLibrary::pathFor(std::string_view name) const {
    return folder_ + "/" + std::string(name) + ".png";
}

const SpritePixels* SpriteLibrary::get(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    // The map's transparent std::less<> allows lookup by string_view without building a string.
    auto found = sprites_.find(name);
    if (found == sprites_.end()) {
        // A failed load is stored as an empty optional, which is what stops a retry.
        found = sprites_.emplace(std::string(name), loadSpritePng(pathFor(name))).first;
    }
    // Map entries do not move when others are added, so the pointer stays good while the library
    // lives.
    return found->second ? &*found->second : nullptr;
}

}  // namespace platform
