/*
 * Drives the axis-based character controllers through whole engine frames and checks the move
 * vector, the position or the camera flag that results. Each test builds a yard scene, lets it run
 * a few frames, sets the axes or touches to hold, steps the engine at 60 frames a second and reads
 * the controller back. Loading a scene clears the scripted input, so input has to be set after the
 * load.
 */
#include <gtest/gtest.h>

#include "controls/axis_mouse_player_move.h"
#include "controls/axis_mouse_top_down_player_move.h"
#include "controls/axis_player_move.h"
#include "controls/axis_turn_player_move.h"
#include "controls/mobile_axis_turn_player_move.h"
#include "controls_fixture.h"
#include "hero/mobile_arpg_follow_camera_controller.h"

using namespace controls_fixture;

namespace {

class AxisTest : public ControlsTest {
protected:
    // The character on the ground, at rest after a few frames.
    AxisPlayerMoveBase& loadWith(const std::string& type, json extra = json::array()) {
        // Extra objects come after the three fixed ones, so a caller can add to the yard but not
        // replace its parts.
        json objects = json::array({ground(), topCamera(), character({{"type", type}})});
        for (auto& e : extra)
            objects.push_back(e);
        load(objects);
        frames(10);
        // The reference points into the current engine. The next loadWith replaces that engine, so
        // it must not be kept from one case to the next.
        return *engine->find("Hero")->getComponent<AxisPlayerMoveBase>();
    }
    void axes(float x, float z) {
        // The values are captured by copy and held in every following frame until input.each is
        // replaced or a scene is loaded.
        input.each = [x, z](platform::InputState& s, int) {
            s.axes["Horizontal"] = x;
            s.axes["Vertical"] = z;
        };
    }
};

TEST_F(AxisTest, DiagonalInputsOnAStrafingControllerAreNoFasterThanStraightOnes) {
    struct Case {
        const char* type;
        float x, z;
        platform::Vec3 expected;  // times moveSpeed, on the ground plane
    };
    // The input (1, 1) has length 1.414, so each part is scaled to 0.7071 and the expected speed
    // per axis is 0.7071 * 6 = 4.24. On the turning controller the horizontal axis adds no
    // sideways motion, so the same input gives the full 6 straight ahead.
    for (Case c : {Case{"AxisMousePlayerMove", 1, 1, {0.7071f, 0, 0.7071f}},
                   Case{"AxisMousePlayerMove", 1, 0, {1, 0, 0}},
                   Case{"AxisMousePlayerMove", 0, -1, {0, 0, -1}},
                   Case{"AxisMouseTopDownPlayerMove", -1, 1, {-0.7071f, 0, 0.7071f}},
                   Case{"AxisPlayerMove", 1, 1, {0.7071f, 0, 0.7071f}},
                   Case{"AxisTurnPlayerMove", 1, 1, {0, 0, 1}}}) {
        AxisPlayerMoveBase& move = loadWith(c.type);
        EXPECT_FLOAT_EQ(move.moveSpeed, 6);
        axes(c.x, c.z);
        // Measured in the character's own frame as it stood before turning in this frame.
        platform::Quat facing = engine->find("Hero")->transform().rotation();
        frames(1);
        // The inverse rotation brings the world direction into the character's frame; y is left
        // out so that vertical speed does not enter the comparison.
        platform::Vec3 local =
            facing.inverse() * platform::Vec3{move.moveDirection.x, 0, move.moveDirection.z};
        EXPECT_NEAR(local.x, c.expected.x * 6, 0.01f) << c.type << " " << c.x << "," << c.z;
        EXPECT_NEAR(local.z, c.expected.z * 6, 0.01f) << c.type << " " << c.x << "," << c.z;
    }
}

TEST_F(AxisTest, InTheAirInputsAreIgnoredWhileGravityPullsAtTwenty) {
    AxisPlayerMoveBase& move = loadWith("AxisTurnPlayerMove");
    axes(0, 1);
    frames(5);
    EXPECT_NEAR(move.moveDirection.z, 6, 1e-4);
    platform::Vec3 before = at("Hero");
    EXPECT_GT(before.z, 0.2f);
    // A fall of 8 units at 20 units per second squared takes about 0.89 s, or 53 frames, so the 12
    // frames below all pass in the air.
    engine->find("Hero")->transform().setPosition(before + platform::Vec3{0, 8, 0});
    frames(1);    // the first move leaves the ground
    axes(1, -1);  // backwards and turning: in the air the move is kept as it was
    frames(1);
    float y0 = move.moveDirection.y;
    frames(10);
    EXPECT_NEAR(move.moveDirection.z, 6, 1e-4);
    // Ten frames of gravity take 20 * 10 / 60 = 3.33 off the vertical speed, counted from y0.
    EXPECT_NEAR(move.moveDirection.y, y0 - 20.0f * 10 / 60, 1e-3);
    // Twelve frames at speed 6 carry the character about 1.2 units, so 0.5 is a loose lower bound.
    EXPECT_GT(at("Hero").z, before.z + 0.5f) << "still carried forward";
}

TEST_F(AxisTest, TheJumpLeavesTheGroundAtJumpSpeed) {
    AxisPlayerMoveBase& move = loadWith("AxisMousePlayerMove");
    input.each = [](platform::InputState& s, int) { s.axes["Jump"] = 1; };
    frames(1);
    // One frame of gravity is already taken off in the frame of the jump: 8 - 20 / 60 = 7.67.
    EXPECT_NEAR(move.moveDirection.y, 8 - 20.0f / 60, 1e-4);
    input.each = nullptr;
    frames(10);
    EXPECT_GT(at("Hero").y, 0.5f);
}

TEST_F(AxisTest, TheCameraRelativeControllerMovesAsTheCameraSeesTheYard) {
    // The camera looks down with its top toward +x: "up" on the screen is +x in the world.
    AxisPlayerMoveBase& move = loadWith("AxisPlayerMove");
    engine->find("Camera")->transform().setEulerAngles({90, 90, 0});
    axes(0, 1);
    // Half a second at speed 6 covers about 3 units; the bound of 1.5 leaves room for the start.
    frames(30);
    EXPECT_GT(at("Hero").x, 1.5f);
    EXPECT_NEAR(at("Hero").z, 0, 0.05f);
    EXPECT_NEAR(move.moveDirection.x, 6, 0.01f);
}

TEST_F(AxisTest, TheOneStickControllerPinchesOnlyWhileTheStickRests) {
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}}}},
                   {"children",
                    {{{"name", "Stick"},
                      {"components",
                       {{{"type", "RectTransform"},
                         {"anchorMin", {0, 0}},
                         {"anchorMax", {0, 0}},
                         {"pivot", {0, 0}},
                         {"anchoredPosition", {100, 100}},
                         {"sizeDelta", {200, 200}}},
                        {{"type", "Image"}},
                        {{"type", "MyJoystick"}, {"gui", "."}}}}}}}};
    json follow = {
        {"name", "Follow"},
        {"components", {{{"type", "MobileARPGFollowCameraController"}, {"target", "Hero"}}}}};
    json objects = json::array(
        {ground(), topCamera(), canvas, follow,
         character({{"type", "MobileAxisTurnPlayerMove"}, {"joystick", "Canvas/Stick"}})});
    load(objects);
    frames(5);
    auto* camera = engine->findFirst<MobileARPGFollowCameraController>();
    EXPECT_TRUE(camera->pinchZoom);
    // The finger rests 40 pixels above the middle of the stick, (200, 200). With a travel of 50
    // pixels that reads about 0.8. Its x alternates between 200 and 201, so the position really
    // changes while the phase says Moved.
    input.each = [](platform::InputState& s, int f) {
        s.touches = {
            finger(0, {200.0f + static_cast<float>(f % 2), 240}, platform::TouchPhase::Moved)};
    };
    frames(3);
    EXPECT_FALSE(camera->pinchZoom);
    EXPECT_GT(engine->find("Canvas/Stick")->getComponent<MyJoystick>()->position.y, 0.5f);
    input.each = nullptr;
    frames(2);
    EXPECT_TRUE(camera->pinchZoom);
}

}  // namespace
