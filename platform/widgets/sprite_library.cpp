#include "platform/widgets/sprite_library.h"

#include <cstring>
#include <filesystem>

#include "platform/core/log.h"

// Our own private copy of the decoder: static, so it never clashes with another user of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace platform {

std::optional<SpritePixels> loadSpritePng(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        log::error("sprite file " + path +
                   " is missing: add the PNG there or fix the sprite name; the widget draws a "
                   "plain colour box meanwhile");
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        log::error("sprite file " + path + " could not be read as a PNG (" + stbi_failure_reason() +
                   "): save it again as a PNG; the widget draws a plain colour box meanwhile");
        return std::nullopt;
    }
    SpritePixels sprite;
    sprite.width = width;
    sprite.height = height;
    sprite.rgba.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(data);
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
    auto found = sprites_.find(name);
    if (found == sprites_.end()) {
        found = sprites_.emplace(std::string(name), loadSpritePng(pathFor(name))).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace platform
