#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/window/event_translation.h"

namespace platform {

namespace {

#ifndef __EMSCRIPTEN__
std::string noDisplayMessage(const std::string& reason) {
    return "no display: cannot open a window (" + reason +
           "); use `realm run` (headless) to play without one, or start an X server "
           "(e.g. xvfb-run) and set DISPLAY";
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// In the browser the window is the page's canvas, sized by the page's style: it opens at the
// canvas's size in points, drawn at the device's pixels, with a WebGL 2 (OpenGL ES 3) context.
std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = "cannot use the page's canvas: " + std::string(SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    std::unique_ptr<Window> w(new Window());
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height, flags);
    if (!w->window_) {
        error = "cannot use the page's canvas: " + std::string(SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = "this browser cannot draw the game: it has no WebGL 2 (" +
                std::string(SDL_GetError()) +
                "); update the browser or turn on its graphics "
                "acceleration";
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->vsync_ = true;  // the page's animation frames pace it
    SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    return w;
}
#else
std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (options.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!options.offscreen && (!display || !*display) && (!wayland || !*wayland)) {
        error = noDisplayMessage("DISPLAY is not set");
        return nullptr;
    }
    // Video stays initialised for the life of the process: quitting it unloads the GL driver,
    // and reopening a window (tests, offscreen renders) is cheaper without the reload.
    static bool videoReady = false;
    if (!videoReady && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = options.offscreen ? "cannot render offscreen: " + std::string(SDL_GetError())
                                  : noDisplayMessage(SDL_GetError());
        return nullptr;
    }
    if (!videoReady) {
        // Mesa then runs its GL work (vertex stage, binning) on a thread of its own while the
        // game steps the next frame; other drivers ignore the setting, and a value the player
        // or a developer set stays. Mesa would say on every start that the setting came from
        // the environment, unless its messages are silenced.
        if (!std::getenv("mesa_glthread")) {
            setenv("mesa_glthread", "true", 0);
            setenv("MESA_DEBUG", "silent", 0);
        }
        // Held once so that closing the last window does not unload the GL library either.
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = options.offscreen ? "cannot render offscreen: " + std::string(SDL_GetError())
                                      : noDisplayMessage(SDL_GetError());
            return nullptr;
        }
    }
    videoReady = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden || options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width, height = options.height;
    // A phone or a small screen: the window takes the display rather than running off it.
    if (SDL_DisplayMode display; !options.offscreen &&
                                 SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 &&
                                 display.h > 0) {
        width = std::min(width, display.w);
        height = std::min(height, display.h);
    }
    std::unique_ptr<Window> w(new Window());
    w->hiddenByDesign_ = options.hidden || options.offscreen;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = noDisplayMessage(SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = "cannot create an OpenGL 3.3 core context (" + std::string(SDL_GetError()) +
                "); update the graphics driver or run with LIBGL_ALWAYS_SOFTWARE=1";
        return nullptr;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->setVsync(options.vsync);
    SDL_GL_GetDrawableSize(w->window_, &w->width_, &w->height_);
    return w;
}
#endif

Window::~Window() {
    if (context_)
        SDL_GL_DeleteContext(context_);
    if (window_)
        SDL_DestroyWindow(window_);
}

void Window::setVsync(bool on) {
#ifdef __EMSCRIPTEN__
    // The browser draws at its animation frames; the swap interval would change the main loop.
    vsync_ = on;
#else
    // Adaptive sync first where it exists; either way the window works without.
    if (on) {
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
    }
#endif
}

float Window::pointScale() const {
    int points = 0, ignored = 0;
    SDL_GetWindowSize(window_, &points, &ignored);
    return points > 0 && width_ > 0 ? static_cast<float>(width_) / static_cast<float>(points) : 1;
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

std::vector<WindowEvent> Window::pollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    float scale = pointScale();
    while (SDL_PollEvent(&e)) {
        if (rawListener_)
            rawListener_(e);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
            exposed_ = true;
        EventContext context{width_, height_, paused_, scale, hiddenByDesign_};
        std::optional<WindowEvent> ours = translateEvent(e, context);
        if (!ours)
            continue;
        switch (ours->type) {
            case WindowEventType::Resized:
                SDL_GL_GetDrawableSize(window_, &width_, &height_);
                ours->width = width_;
                ours->height = height_;
                scale = pointScale();
                break;
            case WindowEventType::Paused:
                paused_ = true;
                break;
            case WindowEventType::Resumed:
                paused_ = false;
                break;
            default:
                break;
        }
        events.push_back(*ours);
    }
    return events;
}

double Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 30 &&
        mode.refresh_rate <= 360)
        return mode.refresh_rate;
    return 60;
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
