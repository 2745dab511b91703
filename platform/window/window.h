#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window_event.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowOptions {
    std::string title = "Realm";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // Not shown on screen: for rendering to pictures. Still needs a display unless
    // `offscreen` is set as well.
    bool hidden = false;
    // Renders without any display through Mesa's surfaceless EGL (SDL's offscreen driver).
    bool offscreen = false;
};

// A desktop window with an OpenGL 3.3 core context, current on the thread that opened it.
class Window {
public:
    // Gives null and a message for the caller to print when there is no window to be had
    // (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Everything that happened since the last call, in order.
    std::vector<WindowEvent> pollEvents();
    void swapBuffers();

    int width() const { return width_; }
    int height() const { return height_; }
    bool paused() const { return paused_; }
    bool vsync() const { return vsync_; }
    void setVsync(bool on);
    void setTitle(const std::string& title);
    // Drawable pixels a window co-ordinate (1 but on high-density screens).
    float pointScale() const;
    // Frames a second of the display the window is on; 60 where the display does not say.
    double refreshRate() const;
    // Whether the system asked for the window to be drawn again (its content was lost) since
    // the last call.
    bool takeExposed() {
        bool e = exposed_;
        exposed_ = false;
        return e;
    }

    // Every raw event, before it is translated (the interface layer reads them).
    void setRawEventListener(std::function<void(const SDL_Event&)> listener) {
        rawListener_ = std::move(listener);
    }
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    bool hiddenByDesign_ = false;
    bool exposed_ = false;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool paused_ = false;
    bool vsync_ = false;
    std::function<void(const SDL_Event&)> rawListener_;
};

}  // namespace platform
