/*
 * Drives the follow camera controller through a running engine and checks its pinch zoom,
 * placement, turning, missing target and the fading of objects in the way. loadCamera adds an
 * object carrying the controller to the scene that HeroTest builds, and HeroTest's touch script
 * feeds it fingers. Each test then advances the engine and reads the controller's fields, the
 * object's transform or the log.
 */
#include <gtest/gtest.h>

#include "hero/mobile_arpg_follow_camera_controller.h"
#include "hero_fixture.h"
#include "platform/render/mesh_renderer.h"

using namespace hero_fixture;

namespace {

class FollowCameraTest : public HeroTest {
protected:
    // Keys in fields are merged last, so they replace the defaults given here. Follow carries no
    // Camera component, so the fixture's own camera stays the main one.
    void loadCamera(json fields = json::object()) {
        json follow = {{"type", "MobileARPGFollowCameraController"}, {"target", "Hero"}};
        follow.update(fields);
        load(json::object(), json::array({{{"name", "Follow"}, {"components", {follow}}}}));
        camera = engine->findFirst<MobileARPGFollowCameraController>();
    }
    MobileARPGFollowCameraController* camera = nullptr;
};

TEST_F(FollowCameraTest, FingersClosingInZoomOutToTheLimitInHalfASecond) {
    loadCamera();
    script.touches = [](int f) {
        float gap = 600.0f - f * 5.0f;
        return std::vector<platform::Touch>{finger(0, {400, 400}), finger(1, {400 + gap, 400})};
    };
    engine->step(1.0f / 60);  // the first pinch frame only records the distance
    EXPECT_FLOAT_EQ(camera->startingDistance, 10);
    // Fifteen frames add 5 units, a third of a unit per frame, so the whole way from 10 to 20
    // takes 30 frames.
    for (int i = 0; i < 15; ++i)
        engine->step(1.0f / 60);
    EXPECT_NEAR(camera->startingDistance, 15, 1e-3);
    // Fifteen of these frames are enough to reach 20; the other five show that the value stops
    // there.
    for (int i = 0; i < 20; ++i)
        engine->step(1.0f / 60);
    EXPECT_FLOAT_EQ(camera->startingDistance, 20);
}

TEST_F(FollowCameraTest, FingersHeldStillAndPinchZoomOffDoNotZoom) {
    loadCamera();
    script.touches = [](int) {
        return std::vector<platform::Touch>{finger(0, {400, 400}), finger(1, {900, 400})};
    };
    engine->run(0.5);
    EXPECT_FLOAT_EQ(camera->startingDistance, 10);
    camera->pinchZoom = false;
    // The gap now changes by 10 pixels every frame, unlike the still fingers above, so here it is
    // the switch that keeps the distance at 10.
    script.touches = [](int f) {
        return std::vector<platform::Touch>{finger(0, {400, 400}),
                                            finger(1, {900.0f + f * 10, 400})};
    };
    engine->run(0.5);
    EXPECT_FLOAT_EQ(camera->startingDistance, 10);
}

TEST_F(FollowCameraTest, TheCameraSitsBehindAndAboveAndTurnsTheShorterWay) {
    loadCamera();
    engine->step(1.0f / 60);
    platform::Vec3 at = engine->find("Follow")->transform().position();
    // Pitch 45 at distance 10 behind, raised by the target height.
    EXPECT_NEAR(at.y, 0.05f + 10 * std::sin(platform::kDegToRad * 45) + 2, 0.05f);
    EXPECT_NEAR(at.z, -10 * std::cos(platform::kDegToRad * 45), 0.05f);

    // 190 degrees is the same heading as -170, so the short turn from 0 goes through negative
    // angles. deltaAngle keeps the comparison valid even when the new yaw is reported as 351.5
    // instead of -8.5.
    engine->find("Hero")->transform().setEulerAngles({0, 190, 0});
    float before = engine->find("Follow")->transform().eulerAngles().y;
    engine->step(1.0f / 60);
    float after = engine->find("Follow")->transform().eulerAngles().y;
    // 170 degrees the other way, a fraction 3 / 60 of it in this frame.
    EXPECT_NEAR(platform::deltaAngle(before, after), -170.0f * 3 / 60, 0.2f);
}

TEST_F(FollowCameraTest, WithoutATargetItWarnsOnceAndStays) {
    // The capture must exist before load, which already steps the engine once and could use up the
    // single warning.
    platform::LogCapture log;
    load(json::object(),
         json::array({{{"name", "Follow"},
                       {"position", {1, 2, 3}},
                       {"components", {{{"type", "MobileARPGFollowCameraController"}}}}}}));
    engine->run(0.5);
    EXPECT_EQ(log.count("No taget added, please add target Game object "), 1);
    EXPECT_EQ(engine->find("Follow")->transform().position(), (platform::Vec3{1, 2, 3}));
}

TEST_F(FollowCameraTest, ObjectsOfListedLayersBetweenCameraAndHeroFadeAndComeBackWhite) {
    // The collider gives the ray something to hit and the renderer is what gets recoloured. The
    // green is chosen to differ from white, because fading replaces the whole colour and not just
    // its alpha.
    json wall = {{"name", "Tree"},
                 {"layer", 4},
                 {"position", {0, 3.5, -3.5}},
                 {"components",
                  {{{"type", "BoxCollider"}, {"size", {3, 3, 1}}},
                   {{"type", "MeshRenderer"}, {"color", "#336633"}}}}};
    json follow = {{"type", "MobileARPGFollowCameraController"},
                   {"target", "Hero"},
                   {"fadeObjects", true},
                   {"layersToTransparent", {4}}};
    load(json::object(), json::array({wall, {{"name", "Follow"}, {"components", {follow}}}}));
    camera = engine->findFirst<MobileARPGFollowCameraController>();
    engine->run(0.1);
    auto* renderer = engine->find("Tree")->getComponent<platform::MeshRenderer>();
    ASSERT_TRUE(camera->prevHit);
    EXPECT_EQ(camera->prevHit.get(), engine->find("Tree"));
    EXPECT_EQ(renderer->color, (platform::Color{1, 1, 1, 0.3f}));
    // The tree leaves the line of sight: the ray reaches the hero (layer 0) and the tree is
    // restored to plain white.
    engine->find("Tree")->transform().setPosition({30, 3.5, 0});
    engine->run(0.1);
    EXPECT_FALSE(camera->prevHit);
    EXPECT_EQ(renderer->color, (platform::Color{1, 1, 1, 1}));
}

}  // namespace
