#include "platform/window/window_runner.h"

#include "platform/widgets/widget_system.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/gl.h"
#include "platform/render/render_system.h"
#include "platform/window/frame_pacer.h"

namespace platform {

// The window comes first because its OpenGL context must be current for what follows. On any
// failure the half-built runner is destroyed and null returned.
std::unique_ptr<WindowRunner> WindowRunner::open(const WindowRunOptions& options,
                                                 std::string& error) {
    std::unique_ptr<WindowRunner> r(new WindowRunner());
    r->options_ = options;
    WindowOptions w;
    w.title = options.title;
    w.width = options.width;
    w.height = options.height;
    w.vsync = options.vsync && options.frames == 0;
    w.offscreen = options.offscreen;
    w.hidden = options.offscreen;
    w.resizable = !options.offscreen;
    r->vsyncWanted_ = w.vsync;
    r->window_ = Window::open(w, error);
    if (!r->window_)
        return nullptr;
    r->renderer_ = std::shared_ptr<Renderer>(Renderer::create(error));
    if (!r->renderer_)
        return nullptr;
    r->interface_ = std::shared_ptr<ImGuiLayer>(ImGuiLayer::create(*r->window_, error));
    if (!r->interface_)
        return nullptr;
    // Input starts with the real drawable size, since no resize event need come before the first
    // frame.
    r->input_.setScreenSize(r->window_->width(), r->window_->height());
    // The callback holds a plain pointer to the runner, so the destructor has to take it out of
    // the shared renderer.
    WindowRunner* runner = r.get();
    r->renderer_->setBeforeDrawing([runner] { runner->presentPending(); });
    r->renderer_->holdDrawing(true);
    return r;
}

WindowRunner::~WindowRunner() {
    // The engine may hold the renderer on after the runner is gone.
    if (renderer_) {
        renderer_->setBeforeDrawing(nullptr);
        renderer_->holdDrawing(false);
    }
}

// Undoes attach. Forgetting the engine also makes a later frame call attach again.
void WindowRunner::detach(Engine& engine) {
    if (auto* widgets = engine.system<WidgetSystem>()) {
        widgets->setTextureUpload(nullptr);
        widgets->setFontSource(nullptr);
    }
    if (auto* system = engine.system<RenderSystem>()) {
        system->attach(nullptr, 0, 0);
        system->attachInterface(nullptr);
    }
    engine.setInputSource(nullptr);
    if (attached_ == &engine)
        attached_ = nullptr;
}

void WindowRunner::attach(Engine& engine, bool windowInput) {
    if (!engine.renders()) {
        log::warning(
            "the engine was made without EngineConfig::renders, so the window shows "
            "nothing; set config.renders = true before creating the engine");
    }
    attached_ = &engine;
    if (auto* system = engine.system<RenderSystem>()) {
        system->attach(renderer_, window_->width(), window_->height());
        system->attachInterface(interface_);
    }
    if (auto* widgets = engine.system<WidgetSystem>()) {
        // Sprites go to the GPU through the interface layer, text draws with its fonts.
        std::shared_ptr<ImGuiLayer> layer = interface_;
        // The callbacks own a share of the layer, so it can outlive the runner while the widgets
        // keep them.
        widgets->setTextureUpload([layer](std::string_view, const SpritePixels& sprite) {
            PixelImage image{sprite.width, sprite.height,
                             std::vector<uint8_t>(sprite.rgba.begin(), sprite.rgba.end())};
            return layer->uploadTexture(image);
        });
        widgets->setFontSource(
            [layer](float pixels) -> const ImFont* { return layer->font(pixels); });
    }
    if (windowInput)
        engine.setInputSource(&input_);
}

bool WindowRunner::frame(Engine& engine, float seconds, bool capture) {
    if (attached_ != &engine)
        attach(engine);
    realTime_ += seconds;
    std::vector<WindowEvent> events = window_->pollEvents();
    handleEvents(engine, events);
    if (closed_) {
        engine.quit();
        return false;
    }
    applyVsync(engine);
    interface_->beginFrame();
    // The last frame is shown when the renderer starts on this one, after the game has stepped
    // it: the driver and its raster threads finish the last one meanwhile.
    engine.step(seconds);
    presentPending();
    // Every upload before the first draw, so that none waits for the draws queued before it.
    interface_->uploadFrame();
    // A frame that would draw what the screen shows is left undrawn: the title or an open menu
    // then costs the step alone. A window event (a resize, the window shown again) may have
    // spoilt what is on screen, so it draws again.
    std::uint64_t scene = renderer_->frameFingerprint();
    std::uint64_t ui = interface_->frameFingerprint();
    bool unchanged = shownValid_ && !capture && events.empty() && !window_->takeExposed() &&
                     scene == shownScene_ && ui == shownInterface_;
    if (unchanged) {
        ++framesLeftUndrawn_;
        return !engine.quitRequested();
    }
    renderer_->drawHeldFrame();
    interface_->drawFrame();
    // Read back before the swap: afterwards the back buffer's content is undefined.
    if (capture)
        lastFrame_ = renderer_->capture();
    glFlush();
    framePending_ = true;
    shownValid_ = true;
    shownScene_ = scene;
    shownInterface_ = ui;
    return !engine.quitRequested();
}

void WindowRunner::presentPending() {
    if (!framePending_)
        return;
    framePending_ = false;
    window_->swapBuffers();
}

// The player's setting, except in runs of a fixed number of frames, which never wait.
void WindowRunner::applyVsync(Engine& engine) {
    auto* system = engine.system<RenderSystem>();
    bool wanted = system && system->settings().vsync && options_.vsync && options_.frames == 0;
    if (wanted != vsyncWanted_) {
        vsyncWanted_ = wanted;
        window_->setVsync(wanted);
    }
}

void WindowRunner::handleEvents(Engine& engine, const std::vector<WindowEvent>& events) {
    for (const WindowEvent& e : events) {
        switch (e.type) {
            case WindowEventType::Quit:
                closed_ = true;
                break;
            case WindowEventType::Resized:
                // pollEvents has already stored the new drawable size, so the window's own numbers
                // are current.
                if (auto* system = engine.system<RenderSystem>())
                    system->setViewport(window_->width(), window_->height());
                break;
            case WindowEventType::Paused:
                engine.applicationPause(true);
                break;
            case WindowEventType::Resumed:
                engine.applicationPause(false);
                break;
            default:
                break;
        }
    }
    input_.feed(events, realTime_);
}

int WindowRunner::run(Engine& engine) {
    attach(engine);
    float fixed = options_.fixedFrameTime;
    bool wantShot = !options_.screenshotPath.empty();
    if (wantShot && options_.frames <= 0) {
        log::error("no screenshot written: --screenshot needs --frames N (the frame to write)");
        return 1;
    }
    if (fixed <= 0 && wantShot)
        fixed = 1.0f / 60.0f;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    float seconds = fixed > 0 ? fixed : 1.0f / 60.0f;
    // Runs of a fixed number of frames go as fast as they can; a player's run keeps to the
    // display's rate even where the swap does not wait for it.
    FramePacer pacer(options_.frames > 0 ? 0.0 : 1.0 / window_->refreshRate());
    auto clock = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    int drawn = 0;
    while (!closed_) {
        if (window_->paused() && fixed <= 0) {
            // In the background: no frames, only the events that bring the window back.
            SDL_Delay(50);
            handleEvents(engine, window_->pollEvents());
            last = SDL_GetPerformanceCounter();
            continue;
        }
        bool isLastFrame = options_.frames > 0 && drawn + 1 >= options_.frames;
        bool more = frame(engine, seconds, wantShot && isLastFrame);
        ++drawn;
        if (!more || isLastFrame)
            break;
        if (double wait = pacer.waitAfterFrame(clock()); wait > 0.001)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
        if (fixed <= 0) {
            uint64_t now = SDL_GetPerformanceCounter();
            seconds = std::clamp(static_cast<float>(static_cast<double>(now - last) / frequency),
                                 1e-4f, 0.1f);
            last = now;
        }
    }
    presentPending();
    engine.quit();
    detach(engine);
    if (!wantShot)
        return 0;
    std::string error;
    if (lastFrame_.empty()) {
        log::error("no screenshot written to " + options_.screenshotPath +
                   ": the game ended after " + std::to_string(drawn) + " of " +
                   std::to_string(options_.frames) + " frames");
        return 1;
    }
    if (!writePng(lastFrame_, options_.screenshotPath, error)) {
        log::error(error);
        return 1;
    }
    log::info("screenshot of frame " + std::to_string(drawn) + " written to " +
              options_.screenshotPath);
    return 0;
}

bool WindowRunner::saveScreenshot(const std::string& path, std::string& error) {
    if (lastFrame_.empty()) {
        error = "no screenshot written to " + path +
                ": no frame was kept; step with frame(engine, seconds, true) first";
        return false;
    }
    return writePng(lastFrame_, path, error);
}

}  // namespace platform
