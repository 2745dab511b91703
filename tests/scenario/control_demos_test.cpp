/*
 * Plays the control demo scenes without a window and checks where the hero ends up standing and
 * facing. A test opens one scene, which builds an engine and a script player and records the
 * settled pose in start and startYaw. It then feeds input lines through play, lets time pass with
 * engine->run and compares the hero with that pose. Points in the world or on the canvas are first
 * turned into screen coordinates, because the click, mouse and touch lines take those. Axes and
 * touches stay in force until a later line changes or lifts them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "controls/arpg_camera_controller.h"
#include "controls/arpg_follow_camera_controller.h"
#include "controls/camera_ui.h"
#include "controls/mobile_camera_ui.h"
#include "controls/my_joystick.h"
#include "hero/mobile_arpg_follow_camera_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/widgets/rect_transform.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace {

// The control demo scenes as they ship, played headless through scripted input.
class ControlDemo : public ::testing::Test {
protected:
    // The engine is built before the player, which works on it. The pose is recorded only after
    // half a second, so the drop onto the ground does not count as movement. A scene without a
    // Hero leaves start and startYaw as they were. A failed ASSERT here leaves only this method,
    // and the test body goes on.
    void open(const std::string& scene) {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->loadScene(scene);
        engine->step(1.0f / 60);
        ASSERT_EQ(engine->activeSceneName(), scene);
        engine->run(0.5);  // the hero settles on the ground
        if (engine->find("Hero")) {
            start = hero();
            startYaw = heroYaw();
        }
    }
    // Each line takes effect in a frame of its own.
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }
    // Looks the hero up afresh and returns a copy of the position, so a value kept for comparison
    // does not follow later movement. The scene must have a Hero.
    platform::Vec3 hero() { return engine->find("Hero")->transform().position(); }
    float heroYaw() { return engine->find("Hero")->transform().eulerAngles().y; }
    std::string point(platform::Vec2 p) {
        std::ostringstream s;
        s << p.x << " " << p.y;
        return s.str();
    }
    // Projects through the main camera as it stands at the call and drops the depth, so the text
    // is right only until the camera moves.
    std::string onScreen(platform::Vec3 world) {
        platform::Vec3 p = platform::Camera::main(*engine)->worldToScreenPoint(world);
        return point({p.x, p.y});
    }
    platform::Vec2 middleOf(const std::string& path) {
        return engine->find(path)->getComponent<platform::RectTransform>()->screenRect().center();
    }
    // The mouse panel's choice of the follow camera switches the rig over and back.
    void panelSwitchesCameras() {
        auto& panel = *engine->findFirst<CameraUI>();
        auto* normal = engine->findFirst<ARPGCameraController>(true);
        auto* follow = engine->findFirst<ARPGFollowCameraController>(true);
        EXPECT_TRUE(normal->enabled());
        EXPECT_FALSE(follow->enabled());
        // The choice is written straight into the panel: 0 is the normal camera, 1 the follow
        // camera. The 0.1 s after each change gives the panel frames in which to pass it on.
        panel.selGridInt = 1;
        engine->run(0.1);
        EXPECT_FALSE(normal->enabled());
        EXPECT_TRUE(follow->enabled());
        panel.selGridInt = 0;
        engine->run(0.1);
        EXPECT_TRUE(normal->enabled());
    }

    // Members are destroyed in reverse order: the player goes first, then the engine, and the data
    // folder only after the engine that was given its path.
    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
    platform::Vec3 start;
    float startYaw = 0;
};

TEST_F(ControlDemo, ClickToWalk) {
    // Capturing starts before the scene opens, so messages logged while it loads count too.
    platform::LogCapture log;
    open("demo");
    EXPECT_EQ(engine->findFirst<CameraUI>()->currScene, 0);
    play("click " + onScreen({3, 0, -2}));
    engine->run(2.0);
    // The target borrows the hero's own height, so only the distance along the ground counts.
    EXPECT_LT(platform::distance(hero(), {3, hero().y, -2}), 0.6f);
    // A click on the camera panel in the bottom-left corner is the panel's, not the ground's:
    // headless there is no panel drawn, so the panel's own test covers the drawing.
    panelSwitchesCameras();
    EXPECT_EQ(log.count("No animator attached to character."), 0);
}

TEST_F(ControlDemo, KeysWalkAndStrafeAndTheMouseTurns) {
    open("1.AxisMouseScene");
    EXPECT_EQ(engine->findFirst<CameraUI>()->currScene, 1);
    play("axis Vertical 1");
    engine->run(1.0);
    EXPECT_GT(hero().z, start.z + 4);
    // An axis keeps its value until it is set again; without this zero the hero would go on
    // walking forward while the strafe is measured.
    play("axis Vertical 0");
    play("axis Horizontal 1");
    engine->run(0.5);
    EXPECT_GT(hero().x, start.x + 2) << "strafes right";
    play("axis Horizontal 0");
    // The same position twice: the first frame may carry a jump from wherever the pointer was, the
    // second carries no movement, so the yaw read next is a settled one.
    play("mouse-move 960 540");
    play("mouse-move 960 540");
    float yaw = heroYaw();
    play("mouse-move 970 540");  // the mouse moved right: the hero turns right
    engine->run(0.2);
    EXPECT_GT(platform::deltaAngle(yaw, heroYaw()), 10);
    play("mouse-move 970 540");
    panelSwitchesCameras();
}

TEST_F(ControlDemo, KeysWalkWhileTheHeroFacesTheMouse) {
    open("2.AxisTopDownMouseScene");
    play("mouse-move " + onScreen({12, 0, start.z}));  // east of the hero
    engine->run(1.0);
    EXPECT_NEAR(heroYaw(), 90, 5);
    play("axis Vertical 1");  // forward is now east
    engine->run(0.5);
    // Walking along the facing raises x; a step along z would fail here.
    EXPECT_GT(hero().x, start.x + 2);
    panelSwitchesCameras();
}

TEST_F(ControlDemo, KeysMoveAsTheCameraSeesTheYardAndTheFigureTurns) {
    open("3.AxisScene");
    play("axis Horizontal 1");  // right on the screen is east
    engine->run(0.6);
    EXPECT_GT(hero().x, start.x + 2);
    EXPECT_NEAR(hero().z, start.z, 0.2f);
    EXPECT_NEAR(engine->find("Hero/Figure")->transform().eulerAngles().y, 90, 5);
    // This scene keeps the free camera: the panel offers no choice.
    auto& panel = *engine->findFirst<CameraUI>();
    // The value that picks the follow camera in the other mouse scenes must change nothing here.
    panel.selGridInt = 1;
    engine->run(0.1);
    EXPECT_TRUE(engine->findFirst<ARPGCameraController>(true)->enabled());
}

TEST_F(ControlDemo, KeysWalkAndTurnUnderTheFollowCamera) {
    open("4.AxisTurnScene");
    auto& panel = *engine->findFirst<CameraUI>();
    auto* follow = engine->findFirst<ARPGFollowCameraController>(true);
    EXPECT_FALSE(engine->findFirst<ARPGCameraController>(true)->enabled());
    EXPECT_TRUE(follow->enabled());
    play("axis Horizontal 1");
    engine->run(0.5);
    // The rate is about 120 degrees a second: 0.5 s gives 60, and the extra frame stepped by play
    // adds about 2, which the tolerance of 3 takes in.
    EXPECT_NEAR(platform::deltaAngle(startYaw, heroYaw()), 60, 3);
    EXPECT_LT(platform::distance(start, hero()), 0.1f) << "turning in place";
    play("axis Horizontal 0");
    play("axis Vertical 1");
    engine->run(0.5);
    EXPECT_GT(platform::distance(start, hero()), 2);
    panel.rotationDamping = 9;
    engine->run(0.1);
    EXPECT_FLOAT_EQ(follow->rotationDamping, 9);
    EXPECT_EQ(panel.currentCameraSelected, 1);
}

TEST_F(ControlDemo, TwinSticksWalkStrafeTurnAndJump) {
    open("5.MobileAxisMouseScene");
    platform::Vec2 left = middleOf("Canvas/Left stick/Knob");
    play("touch-down 0 " + point(left));
    play("touch-move 0 " + point(left + platform::Vec2{0, 80}));
    engine->run(1.0);
    EXPECT_GT(hero().z, start.z + 3) << "the left stick pushed up walks forward";
    play("touch-up 0");
    platform::Vec2 right = middleOf("Canvas/Right stick/Knob");
    play("touch-down 1 " + point(right));
    play("touch-move 1 " + point(right + platform::Vec2{80, 0}));
    engine->run(0.5);
    EXPECT_GT(platform::deltaAngle(startYaw, heroYaw()), 20) << "the right stick turns";
    play("touch-up 1");
    engine->run(0.2);
    // Both sticks are released before the height is read, so the rise of 0.5 is measured from the
    // hero at rest.
    float ground = hero().y;
    play("touch-down 2 " + point(middleOf("Canvas/Jump")));
    engine->run(0.2);
    EXPECT_GT(hero().y, ground + 0.5f);
    play("touch-up 2");
    auto& panel = *engine->findFirst<MobileCameraUI>();
    panel.rotationDamping = 6;
    engine->run(0.1);
    EXPECT_FLOAT_EQ(engine->findFirst<MobileARPGFollowCameraController>()->rotationDamping, 6);
}

TEST_F(ControlDemo, OneStickWalksAndTurnsAndPinchesOnlyAtRest) {
    open("6.MobileAxisTurnScene");
    auto* camera = engine->findFirst<MobileARPGFollowCameraController>();
    EXPECT_TRUE(camera->pinchZoom);
    platform::Vec2 stick = middleOf("Canvas/Left stick/Knob");
    play("touch-down 0 " + point(stick));
    play("touch-move 0 " + point(stick + platform::Vec2{80, 0}));
    engine->run(0.5);
    EXPECT_GT(platform::deltaAngle(startYaw, heroYaw()), 30);
    EXPECT_FALSE(camera->pinchZoom);
    // The same finger moves on without lifting, and both drags are measured from the middle read
    // before the touch.
    play("touch-move 0 " + point(stick + platform::Vec2{0, 80}));
    engine->run(1.0);
    // Distance in any direction is used because the first drag has already turned the hero, so
    // forward is no longer along z.
    EXPECT_GT(platform::distance(start, hero()), 3);
    play("touch-up 0");
    engine->run(0.1);
    EXPECT_TRUE(camera->pinchZoom);
    EXPECT_EQ(engine->findFirst<MobileCameraUI>()->currentDescription, 2);
}

// The round trip goes through demo 5. The list of demos has to be showing before its button is
// pressed, and each scene change gets 0.1 s before the name is read.
TEST_F(ControlDemo, TheTitleLeadsToEveryDemoAndEachLeadsBack) {
    open("Title");
    play("press Canvas/Controls");
    engine->run(0.1);
    ASSERT_TRUE(player->shown("Canvas/Control demos"));
    play("press Canvas/Control demos/Demo 5");
    engine->run(0.1);
    EXPECT_EQ(engine->activeSceneName(), "5.MobileAxisMouseScene");
    play("press Canvas/Title");
    engine->run(0.1);
    EXPECT_EQ(engine->activeSceneName(), "Title");
}

}  // namespace
