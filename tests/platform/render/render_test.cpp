#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/imgui_layer.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

using namespace platform;

namespace {

// A small window (offscreen when there is no display) with a renderer, a camera at the
// origin looking along +Z, and a black background.
class RenderFixture : public ::testing::Test {
protected:
    // The window comes first and the renderer is created with it in place. A failed ASSERT here
    // makes GoogleTest skip the test body, so tests can use both without checking. The viewport is
    // taken from the window's actual size, not from the size asked for.
    void SetUp() override {
        WindowOptions options;
        options.width = 160;
        options.height = 120;
        options.vsync = false;
        options.hidden = true;
        const char* display = std::getenv("DISPLAY");
        options.offscreen = !display || !*display;
        std::string error;
        window = Window::open(options, error);
        ASSERT_TRUE(window) << error;
        renderer = Renderer::create(error);
        ASSERT_TRUE(renderer) << error;
        camera.viewportWidth = static_cast<float>(window->width());
        camera.viewportHeight = static_cast<float>(window->height());
        background.clearColor = {0, 0, 0, 1};
    }

    // A sun from the side and above, tinted ambient light and fog from 5 to 60 over a blue-grey
    // background: what a part's lighting and fog can be told apart by.
    void lightFromTheSideInFog() {
        lighting.lightDirection = Vec3{1, -1, 0.5f}.normalized();
        lighting.ambientSky = {0.3f, 0.35f, 0.4f, 1};
        lighting.ambientGround = {0.15f, 0.1f, 0.05f, 1};
        lighting.lightColor = {0.9f, 0.8f, 0.7f, 1};
        background.fogStart = 5;
        background.fogEnd = 60;
        background.clearColor = {0.5f, 0.6f, 0.7f, 1};
    }

    // `check` with multisampling off, then with 4 samples when the driver offers them.
    void withAndWithoutMultisampling(const std::function<void(int samples)>& check) {
        std::vector<int> sampleSettings{0};
        if (renderer->maxSamples() >= 2)
            sampleSettings.push_back(4);
        for (int samples : sampleSettings) {
            RenderSettings settings;
            settings.samples = samples;
            renderer->setSettings(settings);
            check(samples);
        }
    }

    // Runs one complete frame around the submitted draws and returns its picture. The camera,
    // lighting and background are read at the call, so a change to the fields shows from the next
    // call on.
    PixelImage renderFrame(const std::function<void()>& submit) {
        renderer->beginFrame(camera, lighting, background);
        submit();
        renderer->endFrame();
        return renderer->capture();
    }

    // Members are destroyed in reverse order, so the renderer goes while the window still exists.
    // Keep the window declared first.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    CameraView camera;
    SceneLighting lighting;
    Background background;
};

// Alpha is not compared. The default tolerance is about 15 of 255 levels.
bool near(Color c, Color want, float tolerance = 0.06f) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

std::string describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

}  // namespace

TEST_F(RenderFixture, RedCubeInTheMiddleOverTheClearColour) {
    background.clearColor = {0.1f, 0.2f, 0.3f, 1};
    PixelImage image = renderFrame([&] {
        renderer->draw(renderer->primitiveMesh("Cube"), renderer->shader("Unlit/Color"),
                       Mat4::translation({0, 0, 4}), Color{1, 0, 0, 1});
    });
    ASSERT_EQ(image.width, 160);
    Color middle = image.pixelAtScreen(80, 60);
    EXPECT_TRUE(near(middle, {1, 0, 0, 1})) << describe(middle);
    Color corner = image.pixelAtScreen(2, 2);
    EXPECT_TRUE(near(corner, {0.1f, 0.2f, 0.3f, 1})) << describe(corner);
}

TEST_F(RenderFixture, WorldAxesLandWhereTheScreenMathsSaysAndBackFacesAreCulled) {
    // Moved back so that the three cubes at z = 0 lie in front of the camera, away from the middle
    // of the view.
    camera.position = {0, 0, -6};
    ShaderId unlit = renderer->shader("Unlit/Color");
    MeshId cube = renderer->primitiveMesh("Cube");
    // Each position has its own colour, so a swapped or mirrored axis puts black or the wrong cube
    // under the sampled pixel.
    struct Case {
        Vec3 position;
        Color color;
    };
    const Case cases[] = {
        {{2, 0, 0}, {1, 0, 0, 1}}, {{0, 1.5f, 0}, {0, 1, 0, 1}}, {{-2, -1.5f, 0}, {0, 0, 1, 1}}};
    PixelImage image = renderFrame([&] {
        for (const Case& c : cases)
            renderer->draw(cube, unlit, Mat4::trs(c.position, {}, {0.5f, 0.5f, 0.5f}), c.color);
    });
    for (const Case& c : cases) {
        Vec3 screen = camera.worldToScreenPoint(c.position);
        Color seen = image.pixelAtScreen(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_TRUE(near(seen, c.color))
            << "at " << screen.x << "," << screen.y << ": " << describe(seen);
    }
    // From inside a cube only back faces face the camera, so nothing is drawn.
    camera.position = {0, 0, 0};
    image = renderFrame([&] { renderer->draw(cube, unlit, Mat4::scale({4, 4, 4}), {1, 1, 1, 1}); });
    EXPECT_TRUE(near(image.pixelAtScreen(80, 60), {0, 0, 0, 1}));
}

TEST_F(RenderFixture, TransparentColourBlendsOverWhatIsBehind) {
    ShaderId fade = renderer->shader("Unlit/UnlitAlphaWithFade");
    ShaderId unlit = renderer->shader("Unlit/Color");
    MeshId quad = renderer->primitiveMesh("Quad");
    PixelImage image = renderFrame([&] {
        // Submitted before the opaque quad behind it: the renderer must still draw it last.
        renderer->draw(quad, fade, Mat4::trs({0, 0, 3}, {}, {4, 4, 1}), Color{1, 1, 1, 0.5f});
        // Larger and further away than the white quad, so it lies behind the whole middle of the
        // picture.
        renderer->draw(quad, unlit, Mat4::trs({0, 0, 5}, {}, {10, 10, 1}), Color{0, 0, 1, 1});
    });
    // Half white over blue: red and green are 0.5 * 1 + 0.5 * 0 = 0.5, and blue is 0.5 * 1 + 0.5 *
    // 1 = 1.
    Color middle = image.pixelAtScreen(80, 60);
    EXPECT_TRUE(near(middle, {0.5f, 0.5f, 1, 1})) << describe(middle);

    // Two transparent layers: the nearer one ends on top whatever order they come in.
    image = renderFrame([&] {
        // The nearer red is submitted first, so drawing in the order of submission would put green
        // on top and fail.
        renderer->draw(quad, fade, Mat4::trs({0, 0, 2}, {}, {4, 4, 1}), Color{1, 0, 0, 0.5f});
        renderer->draw(quad, fade, Mat4::trs({0, 0, 3}, {}, {4, 4, 1}), Color{0, 1, 0, 0.5f});
    });
    // Green over black gives (0, 0.5, 0), then red over that gives (0.5, 0.25, 0). The wrong order
    // would give (0.25, 0.5, 0).
    middle = image.pixelAtScreen(80, 60);
    EXPECT_TRUE(near(middle, {0.5f, 0.25f, 0, 1})) << describe(middle);
}

TEST_F(RenderFixture, StandardIsLitFromTheLightSideAndUnknownShadersFallBackToIt) {
    lighting.lightDirection = {0, 0, 1};  // travelling away from the camera: lights the front
    // Sky and ground are equal, so the ambient is 0.2 whichever way a face points and only the sun
    // makes a difference.
    lighting.ambientSky = lighting.ambientGround = {0.2f, 0.2f, 0.2f, 1};
    lighting.lightColor = {0.6f, 0.6f, 0.6f, 1};
    MeshId cube = renderer->primitiveMesh("Cube");
    Mat4 model = Mat4::translation({0, 0, 4});
    Color lit = renderFrame([&] {
                    renderer->draw(cube, renderer->shader("Standard"), model, {1, 1, 1, 1});
                }).pixelAtScreen(80, 60);
    // The front face looks straight at the light: 0.2 ambient + 0.6 sun = 0.8.
    EXPECT_TRUE(near(lit, {0.8f, 0.8f, 0.8f, 1})) << describe(lit);

    lighting.lightDirection = {0, 0, -1};  // from behind: only the ambient reaches the front
    Color unlitSide = renderFrame([&] {
                          renderer->draw(cube, renderer->shader("Standard"), model, {1, 1, 1, 1});
                      }).pixelAtScreen(80, 60);
    EXPECT_TRUE(near(unlitSide, {0.2f, 0.2f, 0.2f, 1})) << describe(unlitSide);

    LogCapture capture;
    ShaderId unknown = renderer->shader("Legacy Shaders/Diffuse");
    // Asked for a second time on purpose: the count below must still be 1, so an unknown name is
    // reported once and not at every lookup.
    renderer->shader("Legacy Shaders/Diffuse");
    EXPECT_EQ(unknown, renderer->shader("Standard"));
    EXPECT_EQ(capture.count("unknown shader 'Legacy Shaders/Diffuse'"), 1);
    // An unknown mesh gives id 0 instead of a substitute, unlike an unknown shader, which gets the
    // id of Standard.
    EXPECT_EQ(renderer->primitiveMesh("Teapot"), 0u);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "unknown mesh 'Teapot'"));
}

TEST_F(RenderFixture, ScreenshotWritesThePngOrSaysWhyNot) {
    background.clearColor = {0, 1, 0, 1};
    // No draws are submitted, so the picture is just the clear colour.
    renderFrame([] {});
    std::string path = ::testing::TempDir() + "render_screenshot.png";
    std::string error;
    ASSERT_TRUE(renderer->saveScreenshot(path, error)) << error;
    PixelImage back;
    ASSERT_TRUE(loadImageFile(path, back, error)) << error;
    EXPECT_EQ(back.width, 160);
    EXPECT_EQ(back.height, 120);
    EXPECT_TRUE(near(back.pixelAtScreen(5, 5), {0, 1, 0, 1}));
    std::filesystem::remove(path);

    // The folder doesn't exist, so saving must return false and name the path in the error.
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder"), std::string::npos) << error;
}

TEST_F(RenderFixture, InterfaceDrawsOverTheWorldWithTheReadableFont) {
    std::string error;
    std::unique_ptr<ImGuiLayer> layer = ImGuiLayer::create(*window, error);
    ASSERT_TRUE(layer) << error;
    EXPECT_TRUE(layer->hasReadableFont());
    ImFont* big = layer->font(40);
    ASSERT_NE(big, nullptr);
    EXPECT_GE(big->FontSize, 40);

    PixelImage sprite;
    sprite.width = sprite.height = 2;
    sprite.pixels.assign(16, 255);
    // Clears the blue byte of each of the four RGBA pixels.
    for (int i = 0; i < 4; ++i)
        sprite.pixels[static_cast<size_t>(i) * 4 + 2] = 0;  // yellow
    ImTextureID texture = layer->uploadTexture(sprite);
    ASSERT_NE(texture, ImTextureID{});

    window->pollEvents();
    // The interface frame is opened before the world's and ended after it, so its shapes land on
    // top of the cube. The capture waits until both are finished.
    layer->beginFrame();
    renderer->beginFrame(camera, lighting, background);
    renderer->draw(renderer->primitiveMesh("Cube"), renderer->shader("Unlit/Color"),
                   Mat4::trs({0, 0, 2}, {}, {3, 3, 1}), {1, 0, 0, 1});
    renderer->endFrame();
    // ImGui's y runs down from the top of the window.
    layer->backgroundDrawList()->AddRectFilled({0, 0}, {40, 40}, IM_COL32(0, 0, 255, 255));
    // ImGui's y from 80 to 120 is the bottom of the 120 pixel window, which is why the check below
    // reads this picture at screen y = 10.
    layer->foregroundDrawList()->AddImage(texture, {120, 80}, {160, 120});
    layer->foregroundDrawList()->AddText(big, 40, {60, 0}, IM_COL32(255, 255, 255, 255), "W");
    layer->endFrame();
    PixelImage image = renderer->capture();
    EXPECT_TRUE(near(image.pixelAtScreen(10, 110), {0, 0, 1, 1}));
    EXPECT_TRUE(near(image.pixelAtScreen(150, 10), {1, 1, 0, 1}));
    EXPECT_TRUE(near(image.pixelAtScreen(80, 40), {1, 0, 0, 1}));
    // The letter starts at the top of the window and is 40 high, so it is sought in screen rows 80
    // to 119. A count of white pixels needs no knowledge of the glyph's exact shape.
    int whiteInGlyph = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 60; x < 100; ++x)
            whiteInGlyph += near(image.pixelAtScreen(x, y), {1, 1, 1, 1});
    EXPECT_GT(whiteInGlyph, 40) << "the text was not drawn";
    layer->releaseTexture(texture);
}

TEST_F(RenderFixture, SmallBoxesSentAsLitFacesLookLikeInstancedBoxes) {
    // A box of scale 2 is small enough to go as lit faces, one of scale 3 is drawn instanced;
    // turned, lit from the side and fogged alike, their faces must show the same colours.
    lightFromTheSideInFog();
    ShaderId standard = renderer->shader("Standard");
    MeshId cube = renderer->primitiveMesh("Cube");
    Quat turn = Quat::fromEuler(20, 35, 0);
    Color tint{0.8f, 0.3f, 0.2f, 1};
    auto centreOf = [&](float scale, float distance) {
        return renderFrame([&] {
                   renderer->draw(cube, standard,
                                  Mat4::trs({0, 0, distance}, turn, {scale, scale, scale}), tint);
               })
            .pixelAtScreen(80, 60);
    };
    for (float distance : {12.0f, 30.0f}) {
        Color faces = centreOf(2, distance), instanced = centreOf(3, distance);
        EXPECT_TRUE(near(faces, instanced, 0.03f))
            << "at " << distance << ": " << describe(faces) << " against " << describe(instanced);
        EXPECT_FALSE(near(faces, background.clearColor, 0.03f)) << "the small box is drawn";
    }
    // Seen from inside, a small box shows nothing either.
    camera.position = {0, 0, 4};
    Color inside = centreOf(2, 4);
    EXPECT_TRUE(near(inside, background.clearColor)) << describe(inside);
}

TEST_F(RenderFixture, UnderASkyNothingOfTheFrameBeforeIsLeft) {
    // The colour is not cleared under a sky: what the world leaves must be the sky's, with
    // multisampling or without, even where a red cube stood a frame before.
    background.sky = true;
    withAndWithoutMultisampling([&](int samples) {
        Color empty = renderFrame([] {}).pixelAtScreen(80, 60);
        Color cube =
            renderFrame([&] {
                renderer->draw(renderer->primitiveMesh("Cube"), renderer->shader("Unlit/Color"),
                               Mat4::translation({0, 0, 4}), Color{1, 0, 0, 1});
            }).pixelAtScreen(80, 60);
        Color after = renderFrame([] {}).pixelAtScreen(80, 60);
        EXPECT_TRUE(near(cube, {1, 0, 0, 1})) << samples << ": " << describe(cube);
        EXPECT_TRUE(near(after, empty, 0.01f))
            << samples << ": " << describe(after) << " against " << describe(empty);
    });
}

TEST_F(RenderFixture, TheSkyIsDrawnOnlyWhereAGroundLeavesItRoomAndLeavesNoHole) {
    // A ground to the right of the camera, its left edge running from the bottom of the screen
    // to the horizon through a red cube drawn a frame before: the sky is left out over the
    // ground, and not a red pixel stays beside the edge.
    background.sky = true;
    background.skyHorizon = {0.7f, 0.8f, 0.9f, 1};
    background.skyZenith = {0.3f, 0.5f, 0.9f, 1};
    MeshId cube = renderer->primitiveMesh("Cube"), plane = renderer->primitiveMesh("Plane");
    ShaderId unlit = renderer->shader("Unlit/Color");
    Color grass{0, 0.6f, 0, 1};
    withAndWithoutMultisampling([&](int samples) {
        renderFrame([] {});
        int wholeSky = renderer->stats().skyCells;
        renderFrame([&] {
            renderer->draw(cube, unlit, Mat4::trs({-0.5f, -0.6f, 5}, {}, {3, 1, 1}), {1, 0, 0, 1});
        });
        PixelImage image = renderFrame([&] {
            renderer->draw(plane, unlit, Mat4::trs({20.3f, -1, 30}, {}, {4, 1, 6}), grass);
        });
        int skyCells = renderer->stats().skyCells;
        EXPECT_GT(skyCells, 0) << samples;
        EXPECT_LT(skyCells, wholeSky * 7 / 8) << samples << ": the ground hides some of the sky";
        int red = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                red += near(image.pixelAtScreen(x, y), {1, 0, 0, 1}, 0.2f);
        }
        EXPECT_EQ(red, 0) << samples << ": pixels of the frame before";
        EXPECT_TRUE(near(image.pixelAtScreen(130, 10), grass)) << samples;
        EXPECT_FALSE(near(image.pixelAtScreen(30, 10), grass)) << samples;
    });
}

TEST_F(RenderFixture, StatsTellTheSamplesTheWorldWasDrawnWith) {
    auto redCube = [&] {
        renderer->draw(renderer->primitiveMesh("Cube"), renderer->shader("Unlit/Color"),
                       Mat4::translation({0, 0, 4}), Color{1, 0, 0, 1});
    };
    renderFrame(redCube);
    // Multisampling is off until settings ask for it, and the statistics then say 0, not 1.
    EXPECT_EQ(renderer->stats().samples, 0);
    if (renderer->maxSamples() < 2)
        GTEST_SKIP() << "the driver offers no multisampling";
    RenderSettings settings;
    settings.samples = 2;
    // Set between frames; the next renderFrame draws with the new settings and fills in the
    // statistics read below.
    renderer->setSettings(settings);
    Color middle = renderFrame(redCube).pixelAtScreen(80, 60);
    EXPECT_GE(renderer->stats().samples, 2) << "the driver may give more, never fewer";
    EXPECT_TRUE(near(middle, {1, 0, 0, 1})) << describe(middle);
}

TEST_F(RenderFixture, ThinRoundPartsTakeTheirDetailFromTheirGirth) {
    // A shaft a few pixels wide and most of the screen tall, and a ball as tall, both too big
    // to be sent as lit triangles: the shaft is drawn with the fewest faces, the ball with the
    // most.
    MeshId cylinder = renderer->primitiveMesh("Cylinder");
    MeshId sphere = renderer->primitiveMesh("Sphere");
    ShaderId standard = renderer->shader("Standard");
    auto trianglesOf = [&](MeshId mesh, Vec3 at, Vec3 scale) {
        renderFrame([&] { renderer->draw(mesh, standard, Mat4::trs(at, {}, scale), {}); });
        return renderer->stats().triangles;
    };
    auto meshTriangles = [](std::string_view name, MeshDetail detail) {
        return static_cast<int>(buildPrimitiveMesh(name, detail)->indices.size() / 3);
    };
    EXPECT_EQ(trianglesOf(cylinder, {0, 0, 3}, {0.03f, 2.5f, 0.03f}),
              meshTriangles("Cylinder", MeshDetail::Tiny));
    EXPECT_EQ(trianglesOf(cylinder, {0, 0, 3}, {3, 2, 3}),
              meshTriangles("Cylinder", MeshDetail::High));
    EXPECT_EQ(trianglesOf(sphere, {0, 0, 6}, {6, 6, 6}), meshTriangles("Sphere", MeshDetail::High));
    // A small ball far off sends only the triangles it turns to the camera (about half), of
    // the detail asked for: the finest, with the detail setting that keeps it.
    RenderSettings keepDetail;
    keepDetail.detailScale = 0.1f;
    renderer->setSettings(keepDetail);
    int smallBall = trianglesOf(sphere, {0, 0, 40}, {4, 4, 4});
    int high = meshTriangles("Sphere", MeshDetail::High);
    EXPECT_GT(smallBall, high * 2 / 5);
    EXPECT_LT(smallBall, high * 3 / 5);
}

TEST_F(RenderFixture, SmallRoundPartsSentAsLitTrianglesLookLikeInstancedOnes) {
    // A ball of radius 2 goes as lit triangles, one of radius 3 instanced; at one distance both
    // take the same detail, so lit from the side and fogged their middles show one colour. So
    // does a turned, stretched shaft against one as large on screen, farther off (no fog, which
    // would tell the distances apart).
    lightFromTheSideInFog();
    ShaderId standard = renderer->shader("Standard");
    MeshId sphere = renderer->primitiveMesh("Sphere");
    MeshId cylinder = renderer->primitiveMesh("Cylinder");
    Color tint{0.8f, 0.3f, 0.2f, 1};
    auto middleOf = [&](MeshId mesh, Quat turn, Vec3 scale, float distance) {
        return renderFrame([&] {
                   renderer->draw(mesh, standard, Mat4::trs({0, 0, distance}, turn, scale), tint);
               })
            .pixelAtScreen(80, 60);
    };
    Color lit = middleOf(sphere, {}, {4, 4, 4}, 12),
          instanced = middleOf(sphere, {}, {6, 6, 6}, 12);
    EXPECT_TRUE(near(lit, instanced, 0.03f)) << describe(lit) << " against " << describe(instanced);
    EXPECT_FALSE(near(lit, background.clearColor, 0.03f)) << "the small ball is drawn";

    background.fogEnd = 0;
    Quat turn = Quat::fromEuler(20, 35, 10);
    lit = middleOf(cylinder, turn, {1, 1.5f, 1}, 12);
    instanced = middleOf(cylinder, turn, {1.6f, 2.4f, 1.6f}, 12 * 1.6f);
    EXPECT_TRUE(near(lit, instanced, 0.03f)) << describe(lit) << " against " << describe(instanced);

    // Seen from inside, a small ball shows nothing either.
    camera.position = {0, 0, 12};
    Color inside = middleOf(sphere, {}, {4, 4, 4}, 12);
    EXPECT_TRUE(near(inside, background.clearColor)) << describe(inside);
}

TEST_F(RenderFixture, AFrameOfManyBoxesIsDrawnWholeWhenHandedOnInParts) {
    // A wall of some 13,000 small boxes filling the view: their faces go in several calls with
    // flushes between, the farthest (the corners) in the last.
    ShaderId standard = renderer->shader("Standard");
    MeshId cube = renderer->primitiveMesh("Cube");
    constexpr float kStep = 0.12f;
    PixelImage image = renderFrame([&] {
        for (float x = -8; x <= 8; x += kStep)
            for (float y = -6; y <= 6; y += kStep)
                renderer->draw(cube, standard, Mat4::trs({x, y, 10}, {}, {kStep, kStep, kStep}),
                               Color{0.9f, 0.9f, 0.2f, 1});
    });
    EXPECT_GE(renderer->stats().flushes, 2);
    for (auto [x, y] : {std::pair{2, 2}, {157, 2}, {2, 117}, {157, 117}, {80, 60}}) {
        Color c = image.pixelAtScreen(x, y);
        EXPECT_FALSE(near(c, background.clearColor, 0.03f)) << x << "," << y << " " << describe(c);
    }
}
