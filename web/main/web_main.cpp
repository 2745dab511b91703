// The game in a browser page: the page's canvas is the window, its animation frames pace the
// game, and the data folder lives in the browser's IndexedDB (see docs/web.md).
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "bench/battle_line_up.h"
#include "platform/core/engine.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"
#include "platform/store/durable_flush.h"
#include "platform/store/stored_values.h"
#include "platform/web/page.h"
#include "platform/web/probe.h"
#include "platform/window/window_runner.h"

using namespace platform;

namespace {

struct WebGame {
    std::unique_ptr<WindowRunner> runner;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ScriptedInput> script;
    double lastTime = 0;
    float fixedFrameTime = 0;  // 0: the real time between animation frames
    double stopAfter = 0;      // game seconds, 0: never
    bool firstFrameShown = false;
    bool over = false;
    // The main thread's milliseconds in each of the last frames (web/bench.mjs asks).
    double frameMilliseconds[120] = {};
    int framesTimed = 0;
};

// What the store holds, one line a value as `realm store dump` prints it, so that a run in
// the browser can be compared with the same run natively.
void printStoredValues(Engine& engine) {
    std::printf("realm web: stored values at %.3f s:\n", engine.clock().time());
    for (const auto& entry : engine.store().entries())
        std::printf("%s\t%s\t%s\n", entry.key.c_str(), entry.type.c_str(),
                    entry.valueText().c_str());
    std::printf("realm web: end of stored values\n");
    std::fflush(stdout);
}

void frame(void* argument) {
    WebGame& game = *static_cast<WebGame*>(argument);
    if (game.over)
        return;
    const double now = emscripten_get_now() / 1000.0;
    if (!web::pageShown()) {
        // Browsers keep some animation frames coming to a hidden page; the game waits.
        game.lastTime = now;
        return;
    }
    float seconds = game.fixedFrameTime;
    if (seconds <= 0) {
        seconds = std::clamp(static_cast<float>(now - game.lastTime), 1e-4f, 0.1f);
    }
    game.lastTime = now;
    // The page's size in points and its pixels a point follow the browser (zoom, rotation).
    if (float density = web::pageDensity(); density != game.engine->config().screenDensity)
        game.engine->setScreenDensity(density);
    bool more = game.runner->frame(*game.engine, seconds);
    game.frameMilliseconds[game.framesTimed++ % 120] = emscripten_get_now() - now * 1000.0;
    if (!game.firstFrameShown) {
        game.firstFrameShown = true;
        web::firstFrameDrawn();
    }
    const bool timeUp = game.stopAfter > 0 && game.engine->clock().time() >= game.stopAfter;
    if (!more || timeUp) {
        // A browser page has no quit: the game stops drawing and says so.
        game.over = true;
        game.runner->presentPending();
        if (timeUp)
            printStoredValues(*game.engine);
        log::info(timeUp ? "the run is over (--seconds); reload the page to play again"
                         : "the game has ended; reload the page to play again");
        emscripten_cancel_main_loop();
    }
}

int fail(const std::string& message) {
    std::fprintf(stderr, "realm web: %s\n", message.c_str());
    EM_ASM(
        {
            if (Module.realmFailed)
                Module.realmFailed(UTF8ToString($0));
        },
        message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options(argc, argv, 1, {"mobile"},
                    {"data", "scene", "seed", "input", "frame-time", "seconds"});
    std::string error = options.error();
    auto seed = options.seed(error);
    auto data = options.folder("data", error);
    auto frameTime = options.number("frame-time", 0, error);
    auto seconds = options.number("seconds", 0, error);
    if (error.empty() && (*frameTime < 0 || *frameTime > 0.1))
        error = "frame-time must be between 0 and 0.1 seconds";
    if (!error.empty())
        return fail(error);

    // The console's own levels, so that its filters work; the text is the desktop's line.
    log::setPrinter([](const LogEntry& entry) {
        const std::string line = std::string(logLevelName(entry.level)) + ": " + entry.text;
        // clang-format off
        EM_ASM({
            var text = UTF8ToString($1);
            if ($0 == 2) console.error(text); else if ($0 == 1) console.warn(text); else console.log(text);
        }, entry.level == LogLevel::Error ? 2 : entry.level == LogLevel::Warning ? 1 : 0, line.c_str());
        // clang-format on
    });

    auto* game = new WebGame();  // lives as long as the page
    WindowRunOptions window;
    web::pageSize(window.width, window.height);
    game->runner = WindowRunner::open(window, error);
    if (!game->runner)
        return fail(error);

    EngineConfig config;
    config.renders = true;
    config.playsSound = true;
    config.canQuit = false;
    // A touch screen (the page decides): the battles' phone layout with its camera joystick.
    config.mobileLayout = options.has("mobile");
    config.screenDensity = web::pageDensity();
    config.seed = *seed;
    config.dataFolder = data ? *data : "/data/realm";
    game->engine = std::make_unique<Engine>(config);
    Engine& engine = *game->engine;
    web::setPageEngine(&engine);
    web::addProbeQuestion("frame-ms", [game](Engine&, const std::string&) {
        const int n = std::min(game->framesTimed, 120);
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += game->frameMilliseconds[i];
        return std::to_string(n ? sum / n : 0.0);
    });
    web::addProbeQuestion("render-stats", [game](Engine&, const std::string&) {
        const RenderStats& s = game->runner->renderer().stats();
        return "items " + std::to_string(s.items) + ", culled " + std::to_string(s.culled) +
               ", draw calls " + std::to_string(s.drawCalls) + ", triangles " +
               std::to_string(s.triangles) + ", samples " + std::to_string(s.samples) +
               ", sky cells " + std::to_string(s.skyCells);
    });
    // web/bench.mjs: a battle scene's field filled with N troops a side, the fight started.
    web::addProbeQuestion("bench-fight", [](Engine& e, const std::string& rest) {
        const int perSide = std::atoi(rest.c_str());
        if (perSide <= 0 || perSide > 1000)
            return std::string("bench-fight needs 1 to 1000 troops a side");
        bench::lineUp(e, perSide, true);
        return std::string("fighting");
    });
    setDurableFlush(web::requestStorageSync);

    if (auto input = options.get("input")) {
        auto steps = ScriptedInput::load(*input, error);
        if (!steps)
            return fail(error);
        game->script = std::make_unique<ScriptedInput>(engine, std::move(*steps), *input);
        game->runner->attach(engine, false);
        engine.setInputSource(game->script.get());
        // Lines as `realm run` prints them, with the game clock, so that a scripted run here
        // and the same run natively can be compared line by line.
        log::setPrinter([&engine](const LogEntry& entry) {
            std::printf("[%8.3f s] %s: %s\n", engine.clock().time(), logLevelName(entry.level),
                        entry.text.c_str());
            std::fflush(stdout);
        });
    }
    game->fixedFrameTime = static_cast<float>(*frameTime);
    game->stopAfter = *seconds;
    if (auto scene = options.get("scene")) {
        engine.loadScene(*scene);
    } else {
        engine.loadScene(0);
    }
    game->lastTime = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop_arg(frame, game, 0, 0);
    return 0;
}
