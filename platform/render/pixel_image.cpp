#include "platform/render/pixel_image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/core/safe_file.h"
#include "platform/render/gl.h"

namespace platform {

Color PixelImage::pixelAtScreen(int x, int y) const {
    // An empty image has no valid position either, so it also gives transparent black here.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // In a picture 100 rows high, screen y = 0 is stored row 99 and y = 99 is stored row 0.
    size_t row = static_cast<size_t>(height - 1 - y);
    const uint8_t* p = &pixels[(row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

PixelImage readFramebuffer(int width, int height) {
    PixelImage image;
    if (width <= 0 || height <= 0)
        return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<uint8_t> bottomUp(image.pixels.size());
    // Rows are packed without padding, to match a buffer of exactly width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(y) * stride],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * stride], stride);
    }
    // The window's alpha is not what a screenshot means; keep pictures opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

bool writePng(const PixelImage& image, const std::string& path, std::string& error) {
    if (image.empty()) {
        error = "cannot write " + path + ": the image is empty";
        return false;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The PNG writer does not create folders, so this is checked first to give a clearer message.
    // A bare file name has an empty parent and goes to the current folder.
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        error = "cannot write " + path + ": the folder " + parent.string() +
                " does not exist; create it or choose another path";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool loadImageFile(const std::string& path, PixelImage& image, std::string& error) {
    FileReadFailure failure;
    std::optional<std::string> bytes = readPlainFile(path, kMaxAssetFileBytes, failure);
    if (!bytes) {
        error = "cannot load image " + path + ": " + failure.what;
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = "cannot load image " + path + ": " + (reason ? reason : "unknown error");
        return false;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace platform
