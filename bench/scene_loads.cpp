// How long the game's scenes take to load: the campaign map and the battles, from the call to
// the end of their first frame (every object built, created and started).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/support/temp_content.h"

using namespace platform;

namespace {

void loadScene(benchmark::State& state, const std::string& scene) {
    log::silencePrinter();
    testing_support::TempFolder data;
    for (auto _ : state) {
        state.PauseTiming();
        EngineConfig config;
        config.dataFolder = data.path();
        config.storeInMemory = true;
        auto engine = std::make_unique<Engine>(config);
        state.ResumeTiming();
        engine->loadScene(scene);
        engine->step(1.0f / 60.0f);
        state.PauseTiming();
        state.counters["objects"] = static_cast<double>(engine->objectCount());
        engine.reset();
        state.ResumeTiming();
    }
}

void BM_LoadCampaing(benchmark::State& state) {
    loadScene(state, "Campaing");
}
void BM_LoadGreenValley(benchmark::State& state) {
    loadScene(state, "Green valley");
}
void BM_LoadStoneFord(benchmark::State& state) {
    loadScene(state, "Stone ford");
}
BENCHMARK(BM_LoadCampaing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGreenValley)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStoneFord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
