#pragma once

#include <SDL.h>
#include <SDL_opengl.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"
#include "platform/widgets/sprite_library.h"

namespace widgets_render_test {

struct Pixel {
    uint8_t r, g, b;
};

// A real SDL2 window with an OpenGL context and Dear ImGui on it, as the game's window has:
// frames are drawn by hand and the back buffer is read back before it is shown.
class WindowHarness {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    WindowHarness() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL could not start its video: ") + SDL_GetError();
            return;
        }
        window_ =
            SDL_CreateWindow("widgets render test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        if (!window_) {
            error_ = std::string("no window: ") + SDL_GetError();
            return;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            error_ = std::string("no OpenGL context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window_, gl_);
        imgui_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.Fonts->AddFontFromFileTTF("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20.0f);
        ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
        ImGui_ImplOpenGL3_Init("#version 130");
    }

    ~WindowHarness() {
        keepLibrariesLoaded();
        for (GLuint texture : textures_) {
            glDeleteTextures(1, &texture);
        }
        if (imgui_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
            ImGui::DestroyContext(imgui_);
        }
        if (gl_) {
            SDL_GL_DeleteContext(gl_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_Quit();
    }

    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // One frame: `inside` runs while the ImGui frame is open; then the frame is drawn on black
    // and read back.
    void frame(const std::function<void()>& inside) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ImGui_ImplSDL2_ProcessEvent(&event);
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        inside();
        ImGui::Render();
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        pixels_.resize(static_cast<size_t>(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels_.data());
        SDL_GL_SwapWindow(window_);
    }

    // The last frame's pixel at screen point (x, y), bottom-left origin like the interface.
    Pixel at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    // How many pixels of `rect` pass `test`.
    int count(const platform::ScreenRect& rect, const std::function<bool(Pixel)>& test) const {
        int n = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x) {
                n += test(at(x, y)) ? 1 : 0;
            }
        }
        return n;
    }

    // Uploads a sprite as an OpenGL texture for ImGui to draw.
    ImTextureID upload(const platform::SpritePixels& sprite) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sprite.width, sprite.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, sprite.rgba.data());
        textures_.push_back(texture);
        return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
    }

private:
    // The GL driver is unloaded when the window closes, and the leak checker then cannot name the
    // system library its leftovers come from (and so cannot apply the suppressions): pin every
    // loaded library until the process ends.
    static void keepLibrariesLoaded() {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                }
                return 0;
            },
            nullptr);
    }

    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    ImGuiContext* imgui_ = nullptr;
    std::vector<uint8_t> pixels_;
    std::vector<GLuint> textures_;
};

}  // namespace widgets_render_test
