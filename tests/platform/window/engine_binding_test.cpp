#include <SDL.h>
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/window/sdl_input.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

WindowEvent key(int sdlKey, bool down) {
    WindowEvent e;
    e.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    e.key = sdlKey;
    return e;
}

WindowEvent button(MouseButton b, bool down, Vec2 at) {
    WindowEvent e;
    e.type = down ? WindowEventType::MouseButtonDown : WindowEventType::MouseButtonUp;
    e.button = b;
    e.position = at;
    return e;
}

// The engine is created by its member initialiser from content, so content has to stay declared
// above it.
class EngineFixture : public ::testing::Test {
protected:
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine = content.engine();

    // Creates the object, tag and pose first and adds the camera last. The tag alone separates a
    // main camera from the others here.
    Camera& addCamera(const std::string& name, const std::string& tag, Vec3 position, Vec3 euler) {
        Object& o = engine->createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        return o.addComponent<Camera>();
    }
};

}  // namespace

TEST_F(EngineFixture, MainCameraIsTheTaggedOneAndItsMathsUsesTheScreenSize) {
    EXPECT_EQ(Camera::main(*engine), nullptr);
    EXPECT_FALSE(engine->worldToScreen({0, 0, 5}));
    // Added first and left untagged, so taking the first camera found would give the wrong one.
    addCamera("Minimap", "Untagged", {0, 50, 0}, {90, 0, 0});
    Camera& main = addCamera("Main Camera", "MainCamera", {0, 10, -10}, {45, 0, 0});
    EXPECT_EQ(Camera::main(*engine), &main);

    // The cameras take their viewport from the input state, which makes (400, 200) the centre of
    // this screen.
    engine->input().mutableState().screenWidth = 800;
    engine->input().mutableState().screenHeight = 400;
    Ray ray = main.screenPointToRay({400, 200});
    float t = -ray.origin.y / ray.direction.y;
    EXPECT_NEAR((ray.origin + ray.direction * (t)).z, 0, 1e-3);  // the centre looks at the origin
    std::optional<Vec2> screen = engine->worldToScreen({0, 0, 0});
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->x, 400, 1e-2);
    EXPECT_NEAR(screen->y, 200, 1e-2);
    // Relative to the camera the point is (0, 10, -20). Along the view direction (0, -0.71, 0.71)
    // that is about -21, so there is no screen position to return.
    EXPECT_FALSE(engine->worldToScreen({0, 20, -30}));  // behind the camera

    main.object().setActive(false);
    // The Minimap camera is still active, but it does not step in for the missing tagged one.
    EXPECT_EQ(Camera::main(*engine), nullptr);
}

// The answer is kept between calls: each change below, none of them a new frame, must show in
// the next one exactly as the camera itself works it out.
TEST_F(EngineFixture, TheScreenPointFollowsEveryChangeToTheMainCameraWithinAFrame) {
    engine->input().mutableState().screenWidth = 800;
    engine->input().mutableState().screenHeight = 400;
    Object& rig = engine->createObject("Rig");
    Camera& first = addCamera("First", "MainCamera", {0, 10, -10}, {45, 0, 0});
    first.object().setParent(&rig);
    Camera& second = addCamera("Second", "Untagged", {5, 20, -5}, {60, 10, 0});
    const Vec3 world{1, 0, 2};
    auto expectAsTheCamera = [&](const char* after) {
        SCOPED_TRACE(after);
        Camera* main = Camera::main(*engine);
        std::optional<Vec2> screen = engine->worldToScreen(world);
        if (!main) {
            EXPECT_FALSE(screen);
            return;
        }
        Vec3 expected = main->worldToScreenPoint(world);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->x, expected.x);
        EXPECT_EQ(screen->y, expected.y);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the first call", [] {}},
        {"the rig moved",
         [&] {
             rig.transform().setPosition({3, 0, 1});
         }},
        {"the camera turned",
         [&] {
             first.transform().setEulerAngles({30, 20, 0});
         }},
        {"the lens widened", [&] { first.fieldOfView = 80; }},
        {"the screen turned",
         [&] {
             engine->input().mutableState().screenWidth = 400;
             engine->input().mutableState().screenHeight = 800;
         }},
        {"another camera got the tag", [&] { second.object().setTag("MainCamera"); }},
        {"the first camera was switched off", [&] { first.setEnabled(false); }},
        {"its object was switched off too", [&] { first.object().setActive(false); }},
        {"the second camera was removed", [&] { second.object().setTag("Untagged"); }},
        {"the first came back",
         [&] {
             first.setEnabled(true);
             first.object().setActive(true);
         }},
    };
    for (const auto& [after, change] : changes) {
        change();
        expectAsTheCamera(after);
    }
}

// The count must follow every way a renderer can stop being shown: 2 at first, 0 with the parent
// off, 1 when only A's own renderer is disabled, and 0 once B is removed. Disabling A's component
// does not affect its child, unlike switching off the object.
TEST_F(EngineFixture, MeshRenderersAreListedWhileEnabledOnActiveObjects) {
    RenderSystem* system = engine->system<RenderSystem>();
    ASSERT_NE(system, nullptr);
    Object& a = engine->createObject("A");
    MeshRenderer& ra = a.addComponent<MeshRenderer>();
    Object& b = engine->createObject("B", &a);
    b.addComponent<MeshRenderer>();
    EXPECT_EQ(system->meshRendererCount(), 2u);
    a.setActive(false);  // takes its child along
    EXPECT_EQ(system->meshRendererCount(), 0u);
    a.setActive(true);
    ra.setEnabled(false);
    EXPECT_EQ(system->meshRendererCount(), 1u);
    engine->remove(&b);
    engine->step(1.0f / 60);
    EXPECT_EQ(system->meshRendererCount(), 0u);
}

TEST(SdlInput, KeysMouseAndTouchesReachTheEngineState) {
    SdlInput input;
    input.setScreenSize(640, 480);
    InputState state;
    input.feed({key(SDLK_a, true), key(SDLK_SPACE, true), key(SDLK_LCTRL, true),
                button(MouseButton::Left, true, {100, 50})},
               0.0);
    input.sample(state, 0.0);
    EXPECT_TRUE(state.keysDown.count("A"));
    EXPECT_TRUE(state.keysHeld.count("Space"));
    EXPECT_TRUE(state.mouseDown[0]);
    EXPECT_EQ(state.axes["Jump"], 1);
    EXPECT_EQ(state.axes["Fire1"], 1);
    EXPECT_EQ(state.screenWidth, 640);
    // No touch event was fed: the left button alone also appears as a finger, so touch code can be
    // driven with a mouse.
    ASSERT_EQ(state.touches.size(), 1u);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(state.touches[0].position, (Vec2{100, 50}));

    WindowEvent move;
    move.type = WindowEventType::MouseMoved;
    move.position = {120, 60};
    move.delta = {20, 10};
    WindowEvent wheel;
    wheel.type = WindowEventType::MouseWheel;
    wheel.wheel = 2;
    // The second frame keeps the A key and the left button pressed without new events for them.
    // They stay held but are no longer newly down, and the pointer's motion turns the finger's
    // phase into Moved.
    input.feed({move, wheel, key(SDLK_SPACE, false)}, 0.1);
    input.sample(state, 0.1);
    EXPECT_FALSE(state.keysDown.count("A")) << "a key is down for one frame only";
    EXPECT_TRUE(state.keysHeld.count("A"));
    EXPECT_TRUE(state.keysUp.count("Space"));
    EXPECT_FALSE(state.mouseDown[0]);
    EXPECT_TRUE(state.mouseHeld[0]);
    // Motion is scaled by 0.1: 20 and 10 pixels become 2 and 1, and a wheel step of 2 becomes 0.2.
    EXPECT_FLOAT_EQ(state.axes["Mouse X"], 2);
    EXPECT_FLOAT_EQ(state.axes["Mouse Y"], 1);
    EXPECT_FLOAT_EQ(state.axes["Mouse ScrollWheel"], 0.2f);
    EXPECT_EQ(state.touches.at(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.axes["Jump"], 0);

    input.sample(state, 0.2);
    EXPECT_EQ(state.axes["Mouse X"], 0) << "motion is per frame";
    EXPECT_TRUE(state.keysUp.empty());
}

TEST(SdlInput, KeyboardAxesRampTowardsTheirKeysAndBack) {
    struct Case {
        int key;
        const char* axis;
        float sign;
    };
    for (const Case& c : {Case{SDLK_a, "Horizontal", -1}, Case{SDLK_RIGHT, "Horizontal", 1},
                          Case{SDLK_w, "Vertical", 1}, Case{SDLK_DOWN, "Vertical", -1}}) {
        SdlInput input;
        InputState state;
        // This first sample sets the starting time from which the next one measures its 0.1
        // seconds.
        input.sample(state, 0);
        input.feed({key(c.key, true)}, 0);
        input.sample(state, 0.1);
        EXPECT_NEAR(state.axes[c.axis], c.sign * 0.3f, 1e-4) << c.axis;
        input.sample(state, 1.0);
        EXPECT_FLOAT_EQ(state.axes[c.axis], c.sign) << c.axis;
        input.feed({key(c.key, false)}, 1.0);
        input.sample(state, 1.2);
        EXPECT_NEAR(state.axes[c.axis], c.sign * 0.4f, 1e-4) << c.axis;
        input.sample(state, 2.0);
        EXPECT_FLOAT_EQ(state.axes[c.axis], 0) << c.axis;
    }
}

TEST(RenderContentCheck, NamesTheFileObjectAndFieldOfUnknownMeshesAndShaders) {
    testing_support::TestContent content;
    // The JSON library reads a braced list of pairs that start with a string as an object, and
    // other lists as arrays. The extra braces around Knight and the components make them arrays of
    // one, so removing a pair changes the shape of the scene.
    content.scene(
        "Field",
        nlohmann::json::array(
            {{{"name", "Army"},
              {"children",
               {{{"name", "Knight"},
                 {"components",
                  {{{"type", "MeshRenderer"}, {"mesh", "Teapot"}, {"shader", "Standard"}}}}}}}},
             {{"name", "Ghost"},
              {"components", {{{"type", "MeshRenderer"}, {"shader", "Legacy/Diffuse"}}}}}}));
    content.setScenes({"Field"});
    auto engine = content.engine();
    std::vector<std::string> errors = validateContent(*engine);
    // Both texts must occur in the same message, so two separate errors cannot satisfy one check
    // together.
    auto has = [&](const std::string& a, const std::string& b) {
        for (const std::string& e : errors)
            if (e.find(a) != std::string::npos && e.find(b) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Field.json: object 'Army/Knight', MeshRenderer, field 'mesh'", "'Teapot'"));
    // The scene never uses this shader name, so the message itself must supply it.
    EXPECT_TRUE(has("object 'Ghost', MeshRenderer, field 'shader'", "Unlit/UnlitAlphaWithFade"));
    // The exact count shows that Knight's Standard shader is accepted and that Ghost's lack of a
    // mesh is not reported.
    EXPECT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
}
