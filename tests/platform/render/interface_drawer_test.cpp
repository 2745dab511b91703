/*
 * Compares the interface layer's own drawing with that of ImGui's OpenGL backend, byte by byte.
 * One ImGui frame is built and uploaded once, then drawn by each of the two onto an identically
 * cleared framebuffer and read back. A third, empty picture makes sure the two don't agree merely
 * because nothing was drawn.
 */
#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/gl.h"
#include "platform/render/imgui_layer.h"
#include "platform/render/pixel_image.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

// Sets viewport and clear colour anew each time, so a picture doesn't depend on state left by the
// drawing before it.
PixelImage clearedAndDrawn(Window& window, const std::function<void()>& draw) {
    glViewport(0, 0, window.width(), window.height());
    // glClear respects the scissor box, so a clip rectangle left on by the previous drawing would
    // leave old pixels standing.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    return readFramebuffer(window.width(), window.height());
}

// The interface's own drawer must give the picture ImGui's OpenGL backend gives, for a frame
// of several lists (so vertices and indices of one buffer are addressed per list), clipped
// windows, text, a picture and translucent shapes.
TEST(InterfaceDrawer, DrawsWhatImGuisOwnBackendDraws) {
    WindowOptions options;
    options.width = 240;
    options.height = 160;
    options.vsync = false;
    options.hidden = true;
    const char* display = std::getenv("DISPLAY");
    // Without a display, or with an empty DISPLAY, the window is made offscreen.
    options.offscreen = !display || !*display;
    std::string error;
    std::unique_ptr<Window> window = Window::open(options, error);
    ASSERT_TRUE(window) << error;
    std::unique_ptr<ImGuiLayer> layer = ImGuiLayer::create(*window, error);
    ASSERT_TRUE(layer) << error;
    PixelImage sprite{2, 2, std::vector<uint8_t>(16, 255)};
    // Bytes 2 and 6 are the blue of the first two RGBA pixels: one row becomes yellow, the other
    // stays white, so a picture drawn upside down would differ.
    sprite.pixels[2] = sprite.pixels[6] = 0;
    ImTextureID texture = layer->uploadTexture(sprite);

    window->pollEvents();
    layer->beginFrame();
    layer->backgroundDrawList()->AddRectFilled({0, 0}, {240, 30}, IM_COL32(20, 40, 60, 200), 6);
    ImGui::SetNextWindowPos({20, 20});
    ImGui::SetNextWindowSize({120, 70});
    ImGui::Begin("Panel");
    for (int i = 0; i < 8; ++i)
        ImGui::Text("Line %d of a panel too small for it", i);
    ImGui::End();
    ImGui::SetNextWindowPos({150, 60});
    ImGui::SetNextWindowSize({80, 80});
    ImGui::Begin("Second");
    ImGui::Button("Go", {60, 30});
    ImGui::End();
    layer->foregroundDrawList()->AddImage(texture, {200, 10}, {230, 40});
    layer->foregroundDrawList()->AddCircleFilled({60, 130}, 20, IM_COL32(255, 200, 0, 128));
    layer->uploadFrame();
    ASSERT_GE(ImGui::GetDrawData()->CmdListsCount, 3);

    PixelImage ours = clearedAndDrawn(*window, [&] { layer->drawFrame(); });
    PixelImage theirs =
        clearedAndDrawn(*window, [] { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); });
    ASSERT_EQ(ours.pixels.size(), theirs.pixels.size());
    int differing = 0;
    // The bytes are promoted to int before the subtraction, so the difference can't wrap. One
    // level is allowed for rounding.
    for (size_t i = 0; i < ours.pixels.size(); ++i)
        differing += std::abs(ours.pixels[i] - theirs.pixels[i]) > 1;
    EXPECT_EQ(differing, 0);
    PixelImage blank = clearedAndDrawn(*window, [] {});
    EXPECT_NE(ours.pixels, blank.pixels) << "nothing was drawn";
    layer->releaseTexture(texture);
}

}  // namespace
