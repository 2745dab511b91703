#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/window/window_runner.h"
#include "support/temp_content.h"

using namespace platform;
using nlohmann::json;

namespace {

// Builds a scene object with a single MeshRenderer. The colour is taken as JSON, so a caller can
// give a "#rrggbb" string or an array of four numbers when it needs alpha. json::array is spelled
// out because nlohmann's braces would otherwise choose between object and array by the shape of
// their contents.
json part(const std::string& name, const std::string& mesh, json position, json scale, json color,
          const std::string& shader = "Standard") {
    return {
        {"name", name},
        {"position", position},
        {"scale", scale},
        {"components",
         json::array(
             {{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}, {"shader", shader}}})}};
}

// The position and the turn about Y sit on the parent, and the parts have the same offsets for
// every soldier, so the figure moves and turns as one. Only the body takes the team colour.
json soldier(const std::string& name, json position, float yaw, json team) {
    json o = {{"name", name}, {"position", position}, {"rotation", {0, yaw, 0}}};
    o["children"] = json::array({
        part("Body", "Capsule", {0, 1.0, 0}, {0.55, 0.45, 0.4}, team),
        part("Head", "Sphere", {0, 1.75, 0}, {0.42, 0.42, 0.42}, "#eec79e"),
        part("Left arm", "Cube", {-0.38, 1.05, 0}, {0.14, 0.5, 0.14}, "#eec79e"),
        part("Right arm", "Cube", {0.38, 1.05, 0}, {0.14, 0.5, 0.14}, "#eec79e"),
        part("Legs", "Cube", {0, 0.3, 0}, {0.4, 0.6, 0.22}, "#5a422e"),
        part("Sword", "Cylinder", {0.45, 1.1, 0.35}, {0.06, 0.5, 0.06}, "#b8bcc6"),
    });
    return o;
}

// A village green: soldiers of two sides, a tower, trees, a see-through selection ring.
json modelScene() {
    json objects = json::array();
    objects.push_back({{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 7, -11}},
                       {"rotation", {28, 0, 0}},
                       {"components", json::array({{{"type", "Camera"},
                                                    {"fieldOfView", 50},
                                                    {"sky", true},
                                                    {"fogStart", 30},
                                                    {"fogEnd", 90}}})}});
    objects.push_back({{"name", "Sun"},
                       {"rotation", {50, -30, 0}},
                       {"components", json::array({{{"type", "DirectionalLight"}}})}});
    objects.push_back(part("Ground", "Plane", {0, 0, 0}, {4, 1, 4}, "#79a64f", "Ground/Grid"));
    // Each side stands in a row 1.4 apart, with every second soldier one unit further back: Red 0
    // is at (-3.0, 0, 0.5) and Red 1 at (-1.6, 0, 1.5). Yaw 200 is 20 plus a half turn, so the two
    // sides face each other.
    for (int i = 0; i < 4; ++i) {
        objects.push_back(
            soldier("Red " + std::to_string(i), {-3.0 + i * 1.4, 0, 0.5 + i % 2}, 20, "#c7332e"));
        objects.push_back(
            soldier("Blue " + std::to_string(i), {-2.3 + i * 1.4, 0, 4.5 + i % 2}, 200, "#3361c7"));
    }
    json tower = {{"name", "Tower"}, {"position", {5.5, 0, 6}}};
    tower["children"] = json::array({
        part("Wall", "Cylinder", {0, 2, 0}, {2, 2, 2}, "#c9bfa8"),
        part("Roof", "Cone", {0, 5, 0}, {2.6, 2, 2.6}, "#9b3b2b"),
    });
    objects.push_back(tower);
    for (int i = 0; i < 3; ++i) {
        json tree = {{"name", "Tree " + std::to_string(i)},
                     {"position", {-6.5 + i * 1.8, 0, 7 + i}}};
        tree["children"] = json::array({
            part("Trunk", "Cylinder", {0, 0.6, 0}, {0.25, 0.6, 0.25}, "#6b4a2f"),
            part("Crown", "Sphere", {0, 1.8, 0}, {1.5, 1.7, 1.5}, "#3f7f3a"),
        });
        objects.push_back(tree);
    }
    // Lies at the feet of Red 0, at the same x and z, and is raised by 0.02 so that it doesn't
    // coincide with the ground. The colour is an array because it needs the alpha of 0.45.
    objects.push_back(part("Selection", "Cylinder", {-3.0, 0.02, 0.5}, {1.3, 0.01, 1.3},
                           {1, 0.9, 0.2, 0.45}, "Unlit/UnlitAlphaWithFade"));
    // A large cube in the middle of the scene, in a colour nothing else here uses. Since it is
    // inactive, a single magenta pixel in the picture means it was drawn by mistake.
    json hidden = part("Hidden", "Cube", {0, 3, 2}, {3, 3, 3}, "#ff00ff");
    hidden["active"] = false;
    objects.push_back(hidden);
    return objects;
}

// The tests open the window runner before they call this. The data folder lies inside the
// temporary content, so nothing is shared between tests.
std::unique_ptr<Engine> renderingEngine(const testing_support::TestContent& content) {
    EngineConfig config;
    config.contentFolder = content.path();
    config.dataFolder = content.path() / "data";
    config.storeInMemory = true;
    config.renders = true;
    return std::make_unique<Engine>(config);
}

// Frame count and screenshot path keep their defaults; a test that wants a complete run sets them
// itself.
WindowRunOptions offscreenOptions(int width, int height) {
    WindowRunOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.offscreen = true;
    return options;
}

// Compares red, green and blue each on its own and ignores alpha. The default tolerance is about
// 20 of 255 levels.
bool near(Color c, Color want, float tolerance = 0.08f) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

}  // namespace

TEST(EngineRender, MeshRenderersFollowTheirObjectsThroughTheMainCamera) {
    testing_support::TestContent content;
    json cube = part("Cube", "Cube", {0, 0, 0}, {1, 1, 1}, "#ff0000", "Unlit/Color");
    // Stands between the camera at z = -5 and the cube at the origin, so if the inactive object
    // were drawn, the middle pixel would be green instead of red.
    json hidden = part("Hidden", "Sphere", {0, 0, -1}, {1, 1, 1}, "#00ff00", "Unlit/Color");
    hidden["active"] = false;
    content.scene("Box",
                  json::array({{{"name", "Main Camera"},
                                {"tag", "MainCamera"},
                                {"position", {0, 0, -5}},
                                {"components",
                                 json::array({{{"type", "Camera"}, {"clearColor", "#000000"}}})}},
                               cube,
                               hidden}));
    content.setScenes({"Box"});
    std::string error;
    auto runner = WindowRunner::open(offscreenOptions(160, 120), error);
    ASSERT_TRUE(runner) << error;
    auto engine = renderingEngine(content);
    engine->loadScene("Box");
    ASSERT_TRUE(runner->frame(*engine, 1.0f / 60, true));
    // The name is checked after a frame has run, so the test doesn't depend on loadScene switching
    // scenes at once.
    ASSERT_EQ(engine->activeSceneName(), "Box");
    EXPECT_EQ(engine->input().screenWidth(), 160);

    std::string path = ::testing::TempDir() + "engine_box.png";
    ASSERT_TRUE(runner->saveScreenshot(path, error)) << error;
    PixelImage image;
    ASSERT_TRUE(loadImageFile(path, image, error)) << error;
    // Deleting the picture after each load means the next load can't succeed with an old one if
    // saving should fail.
    std::filesystem::remove(path);
    // Screen points count y from the bottom, and (80, 60) is the middle of the 160 by 120 picture.
    EXPECT_TRUE(near(image.pixelAtScreen(80, 60), {1, 0, 0, 1}));
    EXPECT_TRUE(near(image.pixelAtScreen(2, 2), {0, 0, 0, 1}));

    // Game code moves the object and recolours it; the next frame shows both.
    Object* object = engine->find("Cube");
    ASSERT_NE(object, nullptr);
    // Moved by 1.5, the unit cube covers x from 1 to 2 and leaves the middle of the view free.
    object->transform().setPosition({1.5f, 0, 0});
    object->getComponent<MeshRenderer>()->color = {0, 0, 1, 1};
    runner->frame(*engine, 1.0f / 60, true);
    runner->saveScreenshot(path, error);
    ASSERT_TRUE(loadImageFile(path, image, error)) << error;
    std::filesystem::remove(path);
    EXPECT_TRUE(near(image.pixelAtScreen(80, 60), {0, 0, 0, 1})) << "the cube moved away";
    // The camera's own projection says where the cube's centre should be, so the test also ties
    // the screen maths to what was really drawn.
    Vec3 screen = engine->findFirst<Camera>()->worldToScreenPoint({1.5f, 0, 0});
    EXPECT_TRUE(near(image.pixelAtScreen(static_cast<int>(screen.x), static_cast<int>(screen.y)),
                     {0, 0, 1, 1}));

    // Draws of a source of its own (particles) join the frame while it is registered.
    struct Spark : DrawSource {
        void submitDraws(Renderer& renderer, const CameraView&) override {
            // Drawn at the origin, which the cube has left, so green in the middle can come only
            // from this source.
            renderer.draw(renderer.primitiveMesh("Sphere"), renderer.shader("Unlit/Color"),
                          Mat4::translation({0, 0, 0}), {0, 1, 0, 1});
        }
    } spark;
    RenderSystem* system = engine->system<RenderSystem>();
    EXPECT_NE(system->interfaceLayer(), nullptr);
    system->addDrawSource(spark);
    runner->frame(*engine, 1.0f / 60, true);
    // The source is a local declared after the engine and is destroyed before it, so it is taken
    // off the system as soon as its frame is done.
    system->removeDrawSource(spark);
    runner->saveScreenshot(path, error);
    ASSERT_TRUE(loadImageFile(path, image, error)) << error;
    std::filesystem::remove(path);
    EXPECT_TRUE(near(image.pixelAtScreen(80, 60), {0, 1, 0, 1}));
}

TEST(EngineRender, ScreenshotRunWritesTheFrameOfASceneOfModels) {
    testing_support::TestContent content;
    content.scene("Green", modelScene());
    content.setScenes({"Green"});
    WindowRunOptions options = offscreenOptions(960, 540);
    // run draws this many frames, writes the screenshot and returns 0 on success; the frame count
    // is checked against the same 3.
    options.frames = 3;
    options.screenshotPath = ::testing::TempDir() + "model_scene.png";
    std::string error;
    auto runner = WindowRunner::open(options, error);
    ASSERT_TRUE(runner) << error;
    auto engine = renderingEngine(content);
    engine->loadScene("Green");
    // Placed before the run, so warnings logged while the frames are made are caught. The text is
    // printed if a check fails.
    LogCapture log;
    EXPECT_EQ(runner->run(*engine), 0) << log.text();
    EXPECT_EQ(engine->clock().frameCount(), 3);
    // Every mesh, shader and the camera of the scene were found.
    EXPECT_FALSE(log.contains(LogLevel::Warning, "unknown")) << log.text();
    EXPECT_FALSE(log.contains(LogLevel::Warning, "MainCamera")) << log.text();

    PixelImage image;
    ASSERT_TRUE(loadImageFile(options.screenshotPath, image, error)) << error;
    EXPECT_EQ(image.width, 960);
    // The top row is sky, brighter towards the horizon; no magenta from the inactive cube.
    Color top = image.pixelAtScreen(480, 539);
    // Row 539 is the topmost of 540, as y counts from the bottom.
    EXPECT_GT(top.b, top.r);
    // Looks at every fourth pixel in both directions, 240 by 135 points, which is fine enough for
    // a cube three units wide. The wider tolerance also catches magenta slightly changed by light
    // or fog.
    int magenta = 0;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4)
            magenta += near(image.pixelAtScreen(x, y), {1, 0, 1, 1}, 0.15f);
    EXPECT_EQ(magenta, 0);
    // With this variable set to a path, the picture is copied there for a person to look at,
    // replacing an older one. The copy has to come before the removal below.
    if (const char* keep = std::getenv("REALM_KEEP_SCREENSHOT")) {
        std::filesystem::copy_file(options.screenshotPath, keep,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(options.screenshotPath);
}

TEST(EngineRender, DrawsPoseModelFiguresAndParticles) {
    testing_support::TestContent content;
    json camera = {{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"position", {0, 1, -4}},
                   {"components", json::array({{{"type", "Camera"}, {"clearColor", "#000000"}}})}};
    json figure = {{"name", "Knight"},
                   {"position", {-0.8, 0, 0}},
                   {"rotation", {0, 180, 0}},
                   {"components", json::array({{{"type", "PoseModel"}, {"tunic", "#0000ff"}}})}};
    // Set up so that the picture is predictable: no steady emission, just one burst of 30 at time
    // 0, with size and colour constant over life. A lifetime of 5 seconds far outlasts the run,
    // and at a speed of at most 0.5 the sparks stay on their side.
    json sparks = {
        {"name", "Sparks"},
        {"position", {1.2, 1, 0}},
        {"components",
         json::array({{{"type", "ParticleSystem"},
                       {"emissionRate", 0},
                       {"bursts", json::array({{{"time", 0}, {"count", 30}}})},
                       {"startSpeed", {0.2, 0.5}},
                       {"lifetime", {5, 5}},
                       {"startSize", 0.3},
                       {"endSize", 0.3},
                       {"colourOverLife", json::array({{{"time", 0}, {"colour", "#00ff00"}},
                                                       {{"time", 1}, {"colour", "#00ff00"}}})}}})}};
    content.scene("Figures", json::array({camera, figure, sparks}));
    content.setScenes({"Figures"});
    std::string error;
    auto runner = WindowRunner::open(offscreenOptions(320, 240), error);
    ASSERT_TRUE(runner) << error;
    auto engine = renderingEngine(content);
    engine->loadScene("Figures");
    // Five frames of 1/60 s make about 0.08 s, in which a spark starting at 0.5 units a second
    // travels about 0.04 units. The last argument is true only for the final frame, the one the
    // screenshot is taken from.
    for (int i = 0; i < 5; ++i)
        runner->frame(*engine, 1.0f / 60, i == 4);
    std::string path = ::testing::TempDir() + "figures.png";
    ASSERT_TRUE(runner->saveScreenshot(path, error)) << error;
    PixelImage image;
    ASSERT_TRUE(loadImageFile(path, image, error)) << error;
    std::filesystem::remove(path);

    // The figure's blue tunic on the left half, the green sparks on the right half.
    int tunic = 0, sparksSeen = 0, misplaced = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color c = image.pixelAtScreen(x, y);
            // The tunic may be shaded, so blue is recognised by being clearly stronger than red
            // and green instead of by closeness to a fixed colour.
            bool blue = c.b > 0.3f && c.r < 0.15f && c.g < 0.15f;
            bool green = near(c, {0, 1, 0, 1});
            bool left = x < image.width / 2;
            tunic += blue && left;
            sparksSeen += green && !left;
            // Counts either colour on the wrong half, so a mirrored picture fails even though both
            // colours are present.
            misplaced += (blue && !left) || (green && left);
        }
    }
    // These are lower bounds in a picture of 76800 pixels, so small changes to the shape of the
    // figure or the spread of the sparks don't break the test.
    EXPECT_GT(tunic, 100);
    EXPECT_GT(sparksSeen, 50);
    EXPECT_EQ(misplaced, 0);
}

// A frame that would draw the picture on screen is left undrawn; any change of what it draws
// (a move, a colour, a mesh coming or going) draws again.
TEST(EngineRender, FramesThatDrawTheShownPictureAgainAreLeftUndrawn) {
    testing_support::TestContent content;
    content.scene("Box", json::array({{{"name", "Main Camera"},
                                       {"tag", "MainCamera"},
                                       {"position", {0, 0, -5}},
                                       {"components", json::array({{{"type", "Camera"}}})}},
                                      part("Cube", "Cube", {0, 0, 0}, {1, 1, 1}, "#ff0000"),
                                      part("Ball", "Sphere", {2, 0, 0}, {1, 1, 1}, "#00ff00")}));
    content.setScenes({"Box"});
    std::string error;
    auto runner = WindowRunner::open(offscreenOptions(160, 120), error);
    ASSERT_TRUE(runner) << error;
    auto engine = renderingEngine(content);
    engine->loadScene("Box");
    for (int i = 0; i < 10; ++i)
        runner->frame(*engine, 1.0f / 60);
    EXPECT_GE(runner->framesLeftUndrawn(), 8) << "nothing moved";

    Object* cube = engine->find("Cube");
    ASSERT_NE(cube, nullptr);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a move",
         [&] {
             cube->transform().setPosition({0.5f, 0, 0});
         }},
        {"a colour",
         [&] {
             cube->getComponent<MeshRenderer>()->color = {0, 0, 1, 1};
         }},
        {"a part hidden", [&] { engine->find("Ball")->setActive(false); }},
        {"the camera turned",
         [&] {
             engine->find("Main Camera")->transform().setEulerAngles({0, 10, 0});
         }},
    };
    for (const Change& c : changes) {
        c.make();
        long before = runner->framesLeftUndrawn();
        runner->frame(*engine, 1.0f / 60);
        EXPECT_EQ(runner->framesLeftUndrawn(), before) << c.what << " is drawn";
        runner->frame(*engine, 1.0f / 60);
        EXPECT_EQ(runner->framesLeftUndrawn(), before + 1) << "after " << c.what;
    }
}
