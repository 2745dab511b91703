#include <benchmark/benchmark.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace platform;

namespace {
// A behaviour that only takes part in the frame: its hooks do nothing worth measuring.
class IdleBehaviour : public Behaviour {
    REALM_BEHAVIOUR(IdleBehaviour)
public:
    int frames = 0;
    void onFrame() override { ++frames; }
};
}  // namespace

REALM_DESCRIBE(IdleBehaviour) {
    type.field("frames", &IdleBehaviour::frames);
}

// One whole frame (all eight steps, one or two physics steps) with N idle behaviours.
static void BM_FrameOfIdleBehaviours(benchmark::State& state) {
    log::silencePrinter();
    EngineConfig config;
    config.storeInMemory = true;
    Engine engine(config);
    for (int i = 0; i < state.range(0); ++i) {
        engine.createObject("Idle " + std::to_string(i)).addComponent<IdleBehaviour>();
    }
    engine.step(1 / 60.0f);
    for (auto _ : state)
        engine.step(1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfIdleBehaviours)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and removing objects from a template-free tree, as battles do with units.
static void BM_CreateAndRemove(benchmark::State& state) {
    log::silencePrinter();
    EngineConfig config;
    config.storeInMemory = true;
    Engine engine(config);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            Object& o = engine.createObject("Unit");
            o.setTag("Enemy");
            o.addComponent<IdleBehaviour>();
            engine.remove(&o);
        }
        engine.step(1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndRemove)->Unit(benchmark::kMicrosecond);

// A frame in which a tenth of N parts switch off and on again, as the arrows held by a line of
// archers do, beside a behaviour joining and leaving.
static void BM_FrameOfSwitchedParts(benchmark::State& state) {
    log::silencePrinter();
    EngineConfig config;
    config.storeInMemory = true;
    Engine engine(config);
    std::vector<Object*> parts;
    for (int i = 0; i < state.range(0); ++i) {
        Object& part = engine.createObject("Part " + std::to_string(i));
        part.addComponent<IdleBehaviour>();
        parts.push_back(&part);
    }
    engine.step(1 / 60.0f);
    size_t frame = 0;
    for (auto _ : state) {
        for (size_t i = frame % 10; i < parts.size(); i += 10)
            parts[i]->setActive(false);
        engine.remove(&engine.createObject("Passing").addComponent<IdleBehaviour>().object());
        engine.step(1 / 60.0f);
        for (size_t i = frame % 10; i < parts.size(); i += 10)
            parts[i]->setActive(true);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfSwitchedParts)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
