#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A decoded sprite: rows top to bottom, four bytes (red, green, blue, alpha) a pixel.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Reads a PNG file into RGBA pixels; a missing or unreadable file logs an error naming it and
// gives nothing.
std::optional<SpritePixels> loadSpritePng(const std::string& path);

// The interface's sprites by name, read from FOLDER/NAME.png the first time each is asked for.
// A sprite that cannot be read is reported once and then drawn as a plain colour box.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string folder = defaultFolder());

    static std::string defaultFolder();  // content/sprites in the source tree
    const std::string& folder() const { return folder_; }
    std::string pathFor(std::string_view name) const;

    // The sprite, or nullptr when the name is empty or the file could not be read.
    const SpritePixels* get(std::string_view name);

private:
    std::string folder_;
    std::map<std::string, std::optional<SpritePixels>, std::less<>> sprites_;
};

}  // namespace platform
