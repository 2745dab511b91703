// Frames per second of a battle: 1,000 unit models (body, head, two arms, legs, weapon) that
// walk and swing their limbs, drawn at 1280x720. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench_render
// (without DISPLAY it renders offscreen). --screenshot=FILE writes one frame of the scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/screenshot_main.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "platform/window/window_runner.h"

using namespace platform;

namespace {

// One primitive of a unit, in the unit's own space. drawFrame scales the mesh, turns it about X by
// swing and moves it to offset, then applies the unit's root transform. A color equal to a default
// Color{} means "use the team color", which is how the body gets its red or blue.
struct BodyPiece {
    const char* mesh;
    Vec3 offset;
    Vec3 scale;
    Color color;
    // The sign sets the phase: the two arms hold 35 and -35, so when one is fully forward the
    // other is fully back.
    float swing;  // how much it swings while walking, degrees
};

const Color kSkin{0.93f, 0.78f, 0.62f, 1};
const Color kSteel{0.72f, 0.74f, 0.78f, 1};

// The scene drawn straight through the renderer, without an engine. open() must succeed before
// drawFrame(), which uses renderer unchecked. Members are destroyed in reverse order, so the
// renderer goes before the window it was created after; keep window declared first.
struct Battle {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    MeshId meshes[8] = {};
    ShaderId standard = 0, ground = 0;
    MeshId plane = 0;
    CameraView camera;
    SceneLighting lighting;
    Background background;
    int units = 1000;

    // Returns false as soon as the window or the renderer cannot be made, with the reason in
    // error.
    bool open(int width, int height, std::string& error) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        // With vsync on, swapBuffers would wait for the display and cap the measured rate.
        options.vsync = false;
        options.resizable = false;
        const char* display = std::getenv("DISPLAY");
        // An unset DISPLAY and an empty one both select offscreen drawing.
        options.offscreen = !display || !*display;
        window = Window::open(options, error);
        if (!window)
            return false;
        renderer = Renderer::create(error);
        if (!renderer)
            return false;
        standard = renderer->shader("Standard");
        ground = renderer->shader("Ground/Grid");
        plane = renderer->primitiveMesh("Plane");
        // Taken from the opened window rather than from the requested size, in case the two
        // differ.
        camera.viewportWidth = static_cast<float>(window->width());
        camera.viewportHeight = static_cast<float>(window->height());
        // 34 above the ground and 26 short of the first row, which stands at z = -20.
        camera.position = {0, 34, -46};
        camera.rotation = Quat::fromEuler(38, 0, 0);
        background.sky = true;
        background.fogStart = 60;
        background.fogEnd = 160;
        return true;
    }

    // Draws one whole frame from t alone and keeps nothing between calls, so equal times give
    // equal pictures. It does not swap buffers; that is left to the caller.
    void drawFrame(float t) {
        static const BodyPiece parts[] = {
            {"Capsule", {0, 1.0f, 0}, {0.55f, 0.45f, 0.4f}, {}, 0},
            {"Sphere", {0, 1.75f, 0}, {0.42f, 0.42f, 0.42f}, kSkin, 0},
            {"Cube", {-0.38f, 1.05f, 0}, {0.14f, 0.5f, 0.14f}, kSkin, 35},
            {"Cube", {0.38f, 1.05f, 0}, {0.14f, 0.5f, 0.14f}, kSkin, -35},
            {"Cube", {0, 0.3f, 0}, {0.4f, 0.6f, 0.22f}, {0.35f, 0.26f, 0.18f, 1}, 20},
            {"Cylinder", {0.45f, 1.1f, 0.35f}, {0.06f, 0.5f, 0.06f}, kSteel, -35},
        };
        renderer->beginFrame(camera, lighting, background);
        renderer->draw(plane, ground, Mat4::scale({12, 1, 12}), Color{0.45f, 0.62f, 0.33f, 1});
        const int columns = 40;
        for (int i = 0; i < units; ++i) {
            // Centres the 40 columns on x = 0, 2 apart: column 0 stands at -39 and column 39 at
            // 39.
            float x = static_cast<float>(i % columns) * 2.0f - columns + 1;
            // Integer division gives the row: units 0 to 39 stand at z = -20, and unit 999, in row
            // 24, at z = 28.
            float z = static_cast<float>(i / columns) * 2.0f - 20;
            bool red = (i / columns) % 2 == 0;
            // Shifts each unit in time so that neighbours do not move in step.
            float phase = static_cast<float>(i) * 0.37f;
            // Runs between -1 and 1 and scales every piece's swing in degrees.
            float step = std::sin(t * 6 + phase);
            // Each unit drifts at most 0.6 along each axis, so neighbours 2 apart keep at least
            // 0.8 between their centres.
            Vec3 position{x + std::sin(t + phase) * 0.6f, 0, z + std::cos(t * 0.7f + phase) * 0.6f};
            // The sway belongs to the second branch only: red units hold yaw 0, the others turn
            // between 160 and 200 degrees.
            Quat facing = Quat::fromEuler(0, red ? 0 : 180 + std::sin(t + phase) * 20, 0);
            Mat4 root = Mat4::trs(position, facing, {1, 1, 1});
            Color team = red ? Color{0.78f, 0.2f, 0.18f, 1} : Color{0.2f, 0.38f, 0.78f, 1};
            for (const BodyPiece& part : parts) {
                Quat swing = Quat::fromEuler(part.swing * step, 0, 0);
                // The rotation is applied before the translation, so a piece swings about its own
                // offset point, not about the unit's origin.
                Mat4 local = Mat4::trs(part.offset, swing, part.scale);
                Color color = part.color == Color{} ? team : part.color;
                // The mesh is looked up by name for every piece, 6,000 times a frame, so the
                // lookup is part of the measured cost.
                renderer->draw(renderer->primitiveMesh(part.mesh), standard, root * local, color);
            }
        }
        renderer->endFrame();
    }
};

void BM_BattleOfAThousandUnits(benchmark::State& state) {
    Battle battle;
    std::string error;
    if (!battle.open(1280, 720, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Scene time advances by a fixed 1/60 s per iteration, however long a frame takes, so fast and
    // slow machines draw the same sequence of poses.
    float t = 0;
    for (auto _ : state) {
        battle.drawFrame(t);
        battle.window->swapBuffers();
        t += 1.0f / 60.0f;
    }
    // kIsRate divides the iteration count by the elapsed time; with one frame per iteration that
    // is frames per second.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = battle.renderer->stats().items;
    state.counters["draw_calls"] = battle.renderer->stats().drawCalls;
}
// UseRealTime bases the rate on wall time, since CPU time of this thread would leave out time
// spent waiting for the drawing. MinTime asks for at least 3 seconds of frames.
BENCHMARK(BM_BattleOfAThousandUnits)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The same battle as scene objects: 1,000 units of six MeshRenderer children each, moved by
// their transforms and drawn by the engine's render system (offscreen, no vsync).
void BM_EngineBattleOfAThousandUnits(benchmark::State& state) {
    WindowRunOptions options;
    options.vsync = false;
    options.offscreen = true;
    std::string error;
    auto runner = WindowRunner::open(options, error);
    if (!runner) {
        state.SkipWithError(error.c_str());
        return;
    }
    EngineConfig config;
    config.renders = true;
    config.storeInMemory = true;
    Engine engine(config);
    Object& cameraObject = engine.createObject("Main Camera");
    cameraObject.setTag("MainCamera");
    // The same viewpoint as in Battle::open, so both benchmarks look at the same field.
    cameraObject.transform().setPosition({0, 34, -46});
    cameraObject.transform().setEulerAngles({38, 0, 0});
    Camera& camera = cameraObject.addComponent<Camera>();
    camera.sky = true;
    Object& ground = engine.createObject("Ground");
    ground.transform().setLocalScale({12, 1, 12});
    MeshRenderer& groundRenderer = ground.addComponent<MeshRenderer>();
    groundRenderer.mesh = "Plane";
    groundRenderer.shader = "Ground/Grid";
    groundRenderer.color = {0.45f, 0.62f, 0.33f, 1};
    // Unlike BodyPiece there is no swing: pieces stay fixed to their unit and only the unit moves.
    // Every unit has the red body, since the color is given here rather than chosen by row.
    struct UnitPiece {
        const char* mesh;
        Vec3 offset, scale;
        Color color;
    };
    const UnitPiece parts[] = {
        {"Capsule", {0, 1.0f, 0}, {0.55f, 0.45f, 0.4f}, {0.78f, 0.2f, 0.18f, 1}},
        {"Sphere", {0, 1.75f, 0}, {0.42f, 0.42f, 0.42f}, kSkin},
        {"Cube", {-0.38f, 1.05f, 0}, {0.14f, 0.5f, 0.14f}, kSkin},
        {"Cube", {0.38f, 1.05f, 0}, {0.14f, 0.5f, 0.14f}, kSkin},
        {"Cube", {0, 0.3f, 0}, {0.4f, 0.6f, 0.22f}, {0.35f, 0.26f, 0.18f, 1}},
        {"Cylinder", {0.45f, 1.1f, 0.35f}, {0.06f, 0.5f, 0.06f}, kSteel},
    };
    // Plain pointers to objects created through the engine; the vector only saves looking them up
    // in each frame.
    std::vector<Object*> units;
    for (int i = 0; i < 1000; ++i) {
        Object& unit = engine.createObject("Unit " + std::to_string(i));
        for (const UnitPiece& p : parts) {
            // Created as a child of the unit, so moving the unit carries its six pieces, and
            // offset and scale are set once as local values.
            Object& child = engine.createObject(p.mesh, &unit);
            child.transform().setLocalPosition(p.offset);
            child.transform().setLocalScale(p.scale);
            // Only mesh and color are set; the shader stays at the component's default, while the
            // ground names its own.
            MeshRenderer& r = child.addComponent<MeshRenderer>();
            r.mesh = p.mesh;
            r.color = p.color;
        }
        units.push_back(&unit);
    }
    runner->attach(engine, false);
    float t = 0;
    for (auto _ : state) {
        // Moves the 1,000 parents inside the timed loop, by the same grid and drift as drawFrame:
        // unit 41 starts from x = -37, z = -18. The cost of updating transforms is therefore part
        // of the figure.
        for (size_t i = 0; i < units.size(); ++i) {
            float phase = static_cast<float>(i) * 0.37f;
            float x = static_cast<float>(i % 40) * 2.0f - 39;
            float z = static_cast<float>(i / 40) * 2.0f - 20;
            units[i]->transform().setPosition(
                {x + std::sin(t + phase) * 0.6f, 0, z + std::cos(t * 0.7f + phase) * 0.6f});
        }
        runner->frame(engine, 1.0f / 60.0f);
        t += 1.0f / 60.0f;
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["items"] = runner->renderer().stats().items;
}
BENCHMARK(BM_EngineBattleOfAThousandUnits)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// Returns the process exit code: 0 once the file is written, 1 with a message on stderr if opening
// or saving fails.
int screenshot(const char* path) {
    Battle battle;
    std::string error;
    if (!battle.open(1280, 720, error)) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    // Saved straight after drawing, with no buffer swap between, so the picture is the frame just
    // drawn.
    battle.drawFrame(1.3f);
    if (!battle.renderer->saveScreenshot(path, error)) {
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return screenshotOrBenchmarks(argc, argv, screenshot);
}
