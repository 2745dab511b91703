#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/imgui_layer.h"
#include "platform/render/renderer.h"
#include "platform/window/sdl_input.h"
#include "platform/window/window.h"

namespace platform {

class Engine;

struct WindowRunOptions {
    std::string title = "Realm";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    // No window on screen and no display needed (Mesa's surfaceless EGL): `run --render`.
    bool offscreen = false;
    // Stop after this many frames (0: until the window closes or the game quits).
    int frames = 0;
    // Write the last frame (frame `frames`) to this PNG before stopping.
    std::string screenshotPath;
    // Seconds per frame; 0 steps by the real time between frames (clamped to 0.1 s).
    // Screenshot runs default to 1/60 so that the same scene gives the same picture.
    float fixedFrameTime = 0;
};

// Runs an engine in a window: opens the window, the renderer and the interface layer, feeds
// the window's input to the engine, and steps it frame by frame until it is over.
//
//   std::string error;
//   auto runner = WindowRunner::open(options, error);   // null: print `error`
//   EngineConfig config; ...; config.renders = true;
//   Engine engine(config);
//   engine.loadScene("Title");
//   return runner->run(engine);                          // the process exit code
class WindowRunner {
public:
    static std::unique_ptr<WindowRunner> open(const WindowRunOptions& options, std::string& error);
    // The engine may be gone first; an engine that outlives the runner draws nothing, but
    // must not be stepped with the runner's input (call attach's counterpart `detach`).
    ~WindowRunner();

    // Connects the engine's render system (and, unless the caller has its own input source
    // such as an input script, the window's input). `run` does this itself.
    void attach(Engine& engine, bool windowInput = true);
    // Leaves the engine with no window input and no renderer (run does it at the end).
    void detach(Engine& engine);
    // One frame: the window's events, the engine's step of `seconds`, the picture drawn (and
    // kept for saveScreenshot when `capture`). It is shown at the start of the next frame's
    // drawing, or by presentPending. False once the window was closed or the game asked to
    // quit.
    bool frame(Engine& engine, float seconds, bool capture = false);
    // Frames until the end (see the options); 0 on success, 1 when the screenshot failed.
    int run(Engine& engine);
    // Shows the frame last drawn if it is not shown yet.
    void presentPending();
    // The frame last kept by frame(..., true) or by a screenshot run.
    bool saveScreenshot(const std::string& path, std::string& error);

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    ImGuiLayer& interface() { return *interface_; }
    SdlInput& input() { return input_; }
    // Frames whose picture equalled the one on screen, so were neither drawn nor shown.
    long framesLeftUndrawn() const { return framesLeftUndrawn_; }

private:
    WindowRunner() = default;
    void handleEvents(Engine& engine, const std::vector<WindowEvent>& events);
    void applyVsync(Engine& engine);
    WindowRunOptions options_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<Renderer> renderer_;
    std::shared_ptr<ImGuiLayer> interface_;
    SdlInput input_;
    Engine* attached_ = nullptr;
    // The fingerprints of the frame on screen (or about to be shown).
    bool shownValid_ = false;
    std::uint64_t shownScene_ = 0, shownInterface_ = 0;
    long framesLeftUndrawn_ = 0;
    PixelImage lastFrame_;
    double realTime_ = 0;
    bool closed_ = false;
    bool vsyncWanted_ = false;
    bool framePending_ = false;  // drawn, not yet shown
};

}  // namespace platform
