// Crowd steps and mesh builds on a battle-sized ground: a 200 x 200 field with 60 boxes, the
// agents spread over it, each walking to a point on the far side and on to another when there.
//   build/bench_navigation --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh_builder.h"

using namespace platform;

namespace {

constexpr float kFieldSide = 200;
constexpr float kStep = 0.02f;

// A small fixed generator, so every run places the same boxes and picks the same targets.
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state_(seed) {}
    float next01() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next01(); }

private:
    std::uint32_t state_;
};

NavMeshInput battleField() {
    NavMeshInput input;
    input.addQuad({0, 0, 0}, {kFieldSide, kFieldSide});
    Sequence random(7);
    for (int i = 0; i < 60; ++i) {
        NavBox box;
        box.center = {random.range(-85, 85), 1.5f, random.range(-85, 85)};
        box.halfExtents = {random.range(1, 4), 1.5f, random.range(1, 4)};
        box.rotation = Quat::fromEuler(0, random.range(0, 180), 0);
        input.obstacles.push_back(box);
    }
    return input;
}

const NavMesh& sharedMesh() {
    static std::unique_ptr<NavMesh> mesh = buildNavMesh(battleField());
    return *mesh;
}

Vec3 pickTarget(Sequence& random, Vec3 from) {
    // Somewhere on the far half of the field, so agents keep crossing it.
    float half = kFieldSide * 0.45f;
    float x = random.range(20, half) * (from.x > 0 ? -1.0f : 1.0f);
    return {x, 0, random.range(-half, half)};
}

void runCrowd(benchmark::State& state, const NavCrowdSettings& settings) {
    log::silencePrinter();
    const int agents = static_cast<int>(state.range(0));
    NavCrowd crowd(sharedMesh(), settings);

    Sequence random(11);
    std::vector<NavAgentId> ids;
    const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(agents))));
    const float spacing = kFieldSide * 0.9f / static_cast<float>(perRow);
    for (int i = 0; i < agents; ++i) {
        Vec3 at{-kFieldSide * 0.45f + spacing * static_cast<float>(i % perRow), 0,
                -kFieldSide * 0.45f + spacing * static_cast<float>(i / perRow)};
        NavAgentId id = crowd.add(at);
        crowd.setDestination(id, pickTarget(random, at));
        ids.push_back(id);
    }
    // Past the first path requests, into steady walking.
    for (int i = 0; i < 50; ++i)
        crowd.update(kStep);

    for (auto _ : state) {
        crowd.update(kStep);
        for (NavAgentId id : ids) {
            if (crowd.arrived(id))
                crowd.setDestination(id, pickTarget(random, crowd.position(id)));
        }
    }
    int moving = 0;
    for (NavAgentId id : ids)
        moving += crowd.velocity(id).length() > 0.5f ? 1 : 0;
    state.counters["moving"] = static_cast<double>(moving);
    state.counters["agent_steps_per_s"] = benchmark::Counter(
        static_cast<double>(agents), benchmark::Counter::kIsIterationInvariantRate);
}

// The settings the engine uses for a crowd of this size.
void CrowdUpdate(benchmark::State& state) {
    runCrowd(state, NavCrowdSettings::forAgents(static_cast<int>(state.range(0))));
}

// Small-crowd quality (Medium avoidance, 8 radii, per-step straightening) at every size, to
// show what the large-crowd settings save.
void CrowdUpdateFullQuality(benchmark::State& state) {
    NavCrowdSettings settings;
    settings.maxAgents = static_cast<int>(state.range(0));
    runCrowd(state, settings);
}

void MeshBuild(benchmark::State& state) {
    NavMeshInput input = battleField();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = buildNavMesh(input);
        polygons = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}

}  // namespace

BENCHMARK(CrowdUpdate)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdUpdateFullQuality)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(MeshBuild)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
