// Frames per second of a real battle: the "Green valley" scene with N of the player's troops
// against N enemies of the game's own templates (50, about what a level fields, and 500),
// fighting after the battle was started, drawn in a window at 1280x720 with the window's real
// swap; and the same fight headless, against real time. Run under a display with
// Mesa's software renderer, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2
//       build-release/bench_battle_scene_render
// (without DISPLAY it renders offscreen). --screenshot=FILE writes one frame of the fight.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/battle_line_up.h"
#include "bench/screenshot_main.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/window/window_runner.h"
#include "tests/support/temp_content.h"

using namespace platform;

namespace {

constexpr int kPerSide = 500;
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<Engine> greenValley(const testing_support::TempFolder& data, bool renders) {
    EngineConfig config;
    config.renders = renders;
    config.storeInMemory = true;
    config.dataFolder = data.path();
    auto engine = std::make_unique<Engine>(config);
    engine->loadScene("Green valley");
    return engine;
}

struct Fight {
    testing_support::TempFolder data;
    std::unique_ptr<WindowRunner> runner;
    std::unique_ptr<Engine> engine;

    bool open(int perSide, std::string& error) {
        WindowRunOptions options;
        options.vsync = false;
        const char* display = std::getenv("DISPLAY");
        options.offscreen = !display || !*display;
        runner = WindowRunner::open(options, error);
        if (!runner)
            return false;
        engine = greenValley(data, true);
        runner->attach(*engine, false);
        runner->frame(*engine, kFrame);
        bench::lineUp(*engine, perSide, true);
        for (int i = 0; i < 30; ++i)
            runner->frame(*engine, kFrame);
        return true;
    }
};

// Frames of the fight from its first seconds, as many as the minimum time takes. The arguments
// are the troops a side and the multisampling asked for: -1 keeps the player's settings as a
// new player has them, 0 switches it off. `samples` says what the driver drew with: Mesa's
// software renderer gives 4 when 2 are asked for.
void BM_GreenValleyFight(benchmark::State& state) {
    log::silencePrinter();
    Fight fight;
    std::string error;
    if (!fight.open(static_cast<int>(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* render = fight.engine->system<RenderSystem>();
    if (state.range(1) >= 0) {
        RenderSettings settings = render->settings();
        settings.samples = static_cast<int>(state.range(1));
        render->setSettings(settings);
    }
    for (auto _ : state)
        fight.runner->frame(*fight.engine, kFrame);
    state.counters["samples"] = fight.runner->renderer().stats().samples;
    state.counters["detail"] = render->settings().detailScale;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["units"] = static_cast<double>(fight.engine->countWithTag("Knight") +
                                                  fight.engine->countWithTag("Enemy"));
    state.counters["items"] = fight.runner->renderer().stats().items;
    state.counters["triangles"] = fight.runner->renderer().stats().triangles;
    state.counters["calls"] = fight.runner->renderer().stats().drawCalls;
    state.counters["flushes"] = fight.runner->renderer().stats().flushes;
}
BENCHMARK(BM_GreenValleyFight)
    ->Args({kPerSide, -1})
    ->Args({kPerSide, 0})
    ->Args({50, -1})
    ->Args({50, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5);

// The fight without a window, N a side (50, about what a level fields, and the 500 above), the
// lines alone (not started: the figures stay comparable from round to round),
// frame by frame at 1/60 s: how many times faster than real time the game runs its first 20 s.
void BM_GreenValleyHeadless(benchmark::State& state) {
    log::silencePrinter();
    testing_support::TempFolder data;
    constexpr int kFrames = 20 * 60;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = greenValley(data, false);
        engine->step(kFrame);
        bench::lineUp(*engine, static_cast<int>(state.range(0)), false);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i)
            engine->step(kFrame);
    }
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kFrames * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GreenValleyHeadless)
    ->Arg(50)
    ->Arg(kPerSide)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

int screenshot(const char* path) {
    log::silencePrinter();
    Fight fight;
    std::string error;
    if (!fight.open(kPerSide, error)) {
        std::fprintf(stderr, "bench_battle_scene_render: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 120; ++i)
        fight.runner->frame(*fight.engine, kFrame, i == 119);
    if (!fight.runner->saveScreenshot(path, error)) {
        std::fprintf(stderr, "bench_battle_scene_render: cannot write %s: %s\n", path,
                     error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return screenshotOrBenchmarks(argc, argv, screenshot);
}
