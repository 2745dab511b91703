// One frame of the shipped campaign map with its camps, armies and every skirmish under way,
// and one frame of the map with 200 map units fighting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/unit_map.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "tests/support/temp_content.h"

using namespace platform;

namespace {

// The shipped map, the hero in sight of a skirmish and the other skirmish revealed too.
void BM_CampaignMapFrame(benchmark::State& state) {
    testing_support::TempFolder data;
    EngineConfig config;
    config.dataFolder = data.path();
    config.storeInMemory = true;
    Engine engine(config);
    engine.loadScene("Campaing");
    engine.step(1.0f / 60);
    const char* sites[][2] = {{"Skirmish Eastmarch", "Border villages/Eastmarch/Watch Eastmarch"},
                              {"Skirmish Westfold", "Border villages/Westfold/Watch Westfold"},
                              {"Skirmish Ridgewatch", "Ridgewatch"}};
    for (const auto& [skirmish, watch] : sites)
        engine.instantiate(skirmish, engine.find(watch)->transform().position(), Quat::identity());
    // The fights go on for the whole measurement, and the hero waits where no army passes, so
    // the clock never stops for a meeting.
    for (auto* unit : engine.findAll<battle::UnitMap>())
        unit->lives = 1e9f;
    engine.findWithTag("Player")->transform().setPosition({0, 0.05f, -90});
    engine.run(4.0);
    for (auto _ : state)
        engine.step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_CampaignMapFrame)->Unit(benchmark::kMillisecond);

// 100 of the player's border guards against 100 raiders on the open map.
void BM_MapSkirmishFrame(benchmark::State& state) {
    testing_support::TestContent content;
    namespace fs = std::filesystem;
    fs::path source = EngineConfig::defaultContentFolder();
    for (const char* folder : {"templates", "animations", "sounds"}) {
        std::error_code ec;
        fs::copy(source / folder, content.path() / folder, fs::copy_options::recursive, ec);
    }
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Kingdom"}, {"components", {{{"type", "Kingdoom"}}}}});
    // Nobody falls, so every frame measured is one of the fight.
    const nlohmann::json kEndless = {{"UnitMap", {{"lives", 1e9}}}};
    int perSide = static_cast<int>(state.range(0)) / 2;
    for (int i = 0; i < perSide; ++i) {
        float z = 1.6f * static_cast<float>(i % 25) - 20, x = 1.6f * static_cast<float>(i / 25);
        objects.push_back({{"name", "G" + std::to_string(i)},
                           {"template", "Border guard"},
                           {"position", {8 + x, 0, z}},
                           {"set", kEndless}});
        objects.push_back({{"name", "R" + std::to_string(i)},
                           {"template", "Raider Orcs"},
                           {"position", {-8 - x, 0, z}},
                           {"set", kEndless}});
    }
    content.scene("Field", objects);
    content.setScenes({"Field"});
    auto engine = content.engine();
    engine->loadScene("Field");
    engine->run(4.0);  // the lines have met
    for (auto _ : state)
        engine->step(1.0f / 60);
}
BENCHMARK(BM_MapSkirmishFrame)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
