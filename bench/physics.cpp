/*
 * Measures the physics world at three levels: whole steps with many moving colliders, single ray
 * casts and character moves, and full engine frames over a similar crowd. The helpers at the top
 * build the shared pieces, a swelling ground mesh, a grid of trigger volumes and units of mixed
 * shapes, and each benchmark assembles its own world from them before its timed loop. Setup stays
 * outside that loop, so only the work inside it counts. Positions, speeds and rays come from a
 * generator with a fixed seed, drawn in a fixed order, so adding or moving a draw changes every
 * later value in that benchmark.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

using namespace platform;

namespace {

// A small fixed-seed generator, so every run measures the same scene.
struct Lcg {
    // Every generator starts from this same seed, so a benchmark's scene doesn't depend on which
    // others ran before it.
    std::uint32_t state = 12345;
    float next() {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and
        // stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

// Builds a square centred on the origin from (cells + 1) squared vertices and two triangles per
// cell. A size of 200 with 100 cells gives cells 2 wide, 10,201 vertices and 20,000 triangles. The
// cell count must be above zero, as the size is divided by it.
MeshShape groundGrid(float size, int cells) {
    MeshShape mesh;
    float cell = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            // A gentle swell, so the ground is not one plane.
            float px = -size / 2 + x * cell, pz = -size / 2 + z * cell;
            mesh.vertices.push_back({px, 0.5f * std::sin(px * 0.1f) * std::cos(pz * 0.1f), pz});
        }
    }
    // Matches the order the vertices were pushed in, x running fastest: with 100 cells, x 1 and z
    // 2 give 2 * 101 + 1 = 203.
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Both triangles of a cell share the diagonal from (x, z + 1) to (x + 1, z) and are
            // wound so that their normals point up, to +y.
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh.indices.insert(mesh.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    return mesh;
}

// The ground reaches 100 from the origin each way. Walkers have centres within 90 and circles of
// at most 10, so their centres stay over it.
constexpr float kArea = 200;

void addGround(PhysicsWorld& world) {
    ColliderDesc ground;
    ground.shape = groundGrid(kArea, 100);
    world.addCollider(ground);
}

// 200 trigger volumes on a 20 x 10 grid over the area.
void addTriggers(PhysicsWorld& world) {
    for (int i = 0; i < 200; ++i) {
        ColliderDesc volume;
        volume.shape = BoxShape{{8, 4, 8}, {}};
        // The remainder picks the column and the whole-number division the row: i = 23 is column
        // 3, row 1, at x = -65, z = -70.
        volume.pose.position = {-kArea / 2 + 5 + (i % 20) * 10.0f, 1,
                                -kArea / 2 + 10 + (i / 20) * 20.0f};
        volume.trigger = true;
        world.addCollider(volume);
    }
}

// Shapes take turns by index, so 2,000 units are 667 spheres, 667 boxes and 666 capsules. The
// capsule is offset upwards by 0.9, half of its 1.8.
ColliderDesc unitShape(int i, Vec3 position) {
    ColliderDesc desc;
    switch (i % 3) {
        case 0:
            desc.shape = SphereShape{0.4f, {}};
            break;
        case 1:
            desc.shape = BoxShape{{0.8f, 0.8f, 0.8f}, {}};
            break;
        default:
            desc.shape = CapsuleShape{0.35f, 1.8f, {0, 0.9f, 0}};
            break;
    }
    desc.pose.position = position;
    desc.userValue = static_cast<std::uint64_t>(i);
    return desc;
}

// 2,000 colliders moved by code every step (units walking in circles), 200 trigger volumes.
void BM_StepMovedCollidersWithTriggers(benchmark::State& state) {
    PhysicsWorld world;
    addGround(world);
    addTriggers(world);
    Lcg random;
    struct Walker {
        ColliderId id;
        Vec3 centre;
        float radius, phase, speed;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 2000; ++i) {
        Vec3 centre{random.range(-90, 90), 0.5f, random.range(-90, 90)};
        // A braced list is evaluated left to right, which fixes the order of the three draws;
        // plain function arguments would leave it to the compiler.
        walkers.push_back({world.addCollider(unitShape(i, centre)), centre, random.range(2, 10),
                           random.range(0, 6.28f), random.range(0.2f, 1.0f)});
    }
    float time = 0;
    std::size_t events = 0, steps = 0;
    for (auto _ : state) {
        time += PhysicsWorld::kFixedStep;
        for (const Walker& w : walkers) {
            // The angle comes from the total time rather than from the last pose, so a walker
            // keeps to its circle.
            float a = w.phase + w.speed * time;
            world.setPose(w.id,
                          {w.centre + Vec3{std::cos(a), 0, std::sin(a)} * w.radius, {}, {1, 1, 1}});
        }
        // Poses are set before the step, so this step works with the new positions, and its events
        // are read straight after it.
        world.step();
        events += world.triggerEvents().size();
        ++steps;
    }
    state.counters["trigger_events_per_step"] =
        static_cast<double>(events) / static_cast<double>(steps);
}
BENCHMARK(BM_StepMovedCollidersWithTriggers)->Unit(benchmark::kMillisecond);

// 2,000 dynamic bodies falling onto the ground and piling up, 200 trigger volumes.
void BM_StepDynamicBodiesWithTriggers(benchmark::State& state) {
    PhysicsWorld world;
    addGround(world);
    addTriggers(world);
    Lcg random;
    for (int i = 0; i < 2000; ++i) {
        ColliderId id = world.addCollider(
            unitShape(i, {random.range(-90, 90), random.range(1, 10), random.range(-90, 90)}));
        // The drawn value runs from 1 to just under 2, so the bodies differ.
        world.attachBody(id, {1 + random.next()});
    }
    std::size_t events = 0, steps = 0;
    for (auto _ : state) {
        // Bodies are never put back, so early steps time the fall and later ones the pile; the
        // averages depend on how many iterations run.
        world.step();
        events += world.triggerEvents().size();
        ++steps;
    }
    state.counters["trigger_events_per_step"] =
        static_cast<double>(events) / static_cast<double>(steps);
}
BENCHMARK(BM_StepDynamicBodiesWithTriggers)->Unit(benchmark::kMillisecond);

// Ray casts from above onto a 100 x 100 quad ground (20,000 triangles), slanting a little.
void BM_RaycastGroundGrid(benchmark::State& state) {
    PhysicsWorld world;
    addGround(world);
    Lcg random;
    std::vector<Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        rays.push_back({{random.range(-95, 95), 30, random.range(-95, 95)},
                        {random.range(-0.3f, 0.3f), -1, random.range(-0.3f, 0.3f)},
                        100,
                        kAllLayers,
                        false});
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // Masking with 4095 works as a remainder because there are 4,096 rays: cast number 4,097
        // uses the first ray again.
        auto hit = world.raycast(rays[i++ & 4095]);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // A ray can miss: starting at x = 95 with a slant of 0.3, it has drifted about 9 sideways
    // after falling 30, past the edge at 100. Here i equals the number of casts made.
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastGroundGrid);

// The same ground with 2,000 colliders and 200 triggers standing on it: the ray skips triggers
// and must still find the nearest thing among many.
void BM_RaycastCrowdedGround(benchmark::State& state) {
    PhysicsWorld world;
    addGround(world);
    addTriggers(world);
    Lcg random;
    for (int i = 0; i < 2000; ++i) {
        world.addCollider(unitShape(i, {random.range(-90, 90), 0.5f, random.range(-90, 90)}));
    }
    // The units have already used up 4,000 draws, so these rays differ from those cast at the bare
    // ground.
    std::vector<Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        rays.push_back({{random.range(-95, 95), 30, random.range(-95, 95)},
                        {random.range(-0.3f, 0.3f), -1, random.range(-0.3f, 0.3f)},
                        100,
                        kAllLayers,
                        false});
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.raycast(rays[i++ & 4095]));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_RaycastCrowdedGround);

// One character walking over the swelling ground with gravity.
void BM_CharacterMove(benchmark::State& state) {
    PhysicsWorld world;
    addGround(world);
    ColliderDesc desc;
    desc.shape = CapsuleShape{0.4f, 1.8f, {0, 0.9f, 0}};
    desc.pose.position = {0, 1, 0};
    CharacterMotor motor(world, world.addCollider(desc));
    float t = 0;
    for (auto _ : state) {
        t += PhysicsWorld::kFixedStep;
        // The heading turns 0.3 radians per second at a speed of 4, a circle of radius about 13 on
        // level ground, well inside the edges. The downward part stays at -2 and doesn't build up.
        Vec3 velocity{4 * std::cos(t * 0.3f), -2, 4 * std::sin(t * 0.3f)};
        benchmark::DoNotOptimize(motor.move(velocity * PhysicsWorld::kFixedStep));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CharacterMove);

// The same scene of 2,000 walking colliders and 200 trigger volumes as objects in an engine:
// one frame of one physics step, with the objects moved by code, the system taking their
// transforms, and every trigger event delivered to both objects.
void BM_EngineFrameMovedObjectsWithTriggers(benchmark::State& state) {
    EngineConfig config;
    config.storeInMemory = true;
    Engine engine(config);
    Object& ground = engine.createObject("Ground");
    auto& mesh = ground.addComponent<MeshCollider>();
    mesh.size = {kArea, 0, kArea};
    for (int i = 0; i < 200; ++i) {
        Object& volume = engine.createObject("Volume");
        volume.transform().setPosition(
            {-kArea / 2 + 5 + (i % 20) * 10.0f, 1, -kArea / 2 + 10 + (i / 20) * 20.0f});
        auto& box = volume.addComponent<BoxCollider>();
        box.size = {8, 4, 8};
        box.isTrigger = true;
    }
    Lcg random;
    struct Walker {
        Object* object;
        Vec3 centre;
        float radius, phase, speed;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 2000; ++i) {
        Object& unit = engine.createObject("Unit");
        Vec3 centre{random.range(-90, 90), 0.5f, random.range(-90, 90)};
        unit.transform().setPosition(centre);
        // Spheres and capsules alternate, 1,000 of each; the boxes from unitShape don't appear
        // here.
        if (i % 2) {
            unit.addComponent<SphereCollider>().radius = 0.4f;
        } else {
            unit.addComponent<CapsuleCollider>().radius = 0.35f;
        }
        walkers.push_back(
            {&unit, centre, random.range(2, 10), random.range(0, 6.28f), random.range(0.2f, 1.0f)});
    }
    float time = 0;
    for (auto _ : state) {
        time += PhysicsWorld::kFixedStep;
        for (const Walker& w : walkers) {
            float a = w.phase + w.speed * time;
            w.object->transform().setPosition(w.centre +
                                              Vec3{std::cos(a), 0, std::sin(a)} * w.radius);
        }
        // Moving the units comes first, so the frame picks up their new transforms.
        engine.step(PhysicsWorld::kFixedStep);
    }
}
BENCHMARK(BM_EngineFrameMovedObjectsWithTriggers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
