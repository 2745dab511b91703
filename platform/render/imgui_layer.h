#pragma once

#include <cstdint>

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/interface_drawer.h"
#include "platform/render/pixel_image.h"

namespace platform {

class Window;

// Owns the immediate-mode interface: its context, the SDL2 and OpenGL3 backends and the
// fonts. Each frame: beginFrame() after the window's events, draw through the draw lists or
// ImGui calls, then endFrame() after the 3D pass to put the interface on top.
class ImGuiLayer {
public:
    // The window must outlive the layer. Needs the window's GL context current.
    static std::unique_ptr<ImGuiLayer> create(Window& window, std::string& error);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void beginFrame();
    // Uploads and draws the frame's interface: uploadFrame, then drawFrame.
    void endFrame();
    // The two halves of endFrame, for a caller that uploads everything before it draws.
    void uploadFrame();
    void drawFrame();
    // What the frame last uploaded draws (its vertices, indices, clips and textures, and every
    // texture upload so far): equal values draw the same picture.
    std::uint64_t frameFingerprint() const { return fingerprint_; }
    bool inFrame() const { return inFrame_; }

    // Behind every ImGui window, and over everything, for the current frame.
    ImDrawList* backgroundDrawList() const;
    ImDrawList* foregroundDrawList() const;

    // The loaded font best for drawing at `pixels` (draw lists scale it to the exact size).
    // A size far from every loaded one is added before the next frame.
    ImFont* font(float pixels);
    // True when the readable system font was found (else ImGui's small built-in one is used).
    bool hasReadableFont() const { return readable_; }

    // RGBA pixels, rows from the top, to a texture the draw lists can show.
    ImTextureID uploadTexture(const PixelImage& image);
    ImTextureID loadTexture(const std::string& path, std::string& error);
    void releaseTexture(ImTextureID texture);

    // Whether the interface wants the mouse or the keyboard this frame (an ImGui window is
    // under the pointer or a text field is focused).
    bool wantsMouse() const;
    bool wantsKeyboard() const;

private:
    ImGuiLayer() = default;
    bool init(Window& window, std::string& error);
    void loadFonts();
    void useDrawablePixels();
    ImFont* addFont(float pixels);

    Window* window_ = nullptr;
    InterfaceDrawer drawer_;
    ImGuiContext* context_ = nullptr;
    bool sdlBackend_ = false, glBackend_ = false;
    bool inFrame_ = false, uploaded_ = false;
    std::uint64_t textureChanges_ = 0;
    std::uint64_t fingerprint_ = 0;
    bool readable_ = false;
    std::string fontPath_;
    struct SizedFont {
        float pixels;
        ImFont* font;
    };
    std::vector<SizedFont> fonts_;
    std::vector<float> wantedSizes_;
    std::vector<unsigned> textures_;
};

}  // namespace platform
