#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// RGBA8 pixels, rows from the top down.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // A pixel by screen position: origin at the bottom left, like screen points.
    Color pixelAtScreen(int x, int y) const;
};

// Reads the bound framebuffer's colour (a current GL context is needed).
PixelImage readFramebuffer(int width, int height);
// Writes a PNG; false with a message naming the file when it cannot.
bool writePng(const PixelImage& image, const std::string& path, std::string& error);
// Loads a PNG/JPEG/... as RGBA; false with a message naming the file when it cannot.
bool loadImageFile(const std::string& path, PixelImage& image, std::string& error);

}  // namespace platform
