/*
 * Checks the two camera controllers that sit on one rig and the panels that choose between them.
 * The camera tests step the engine, with or without held mouse axes, and read angles, distance and
 * position back. The panel tests change a panel's fields or call its handlers, then check which
 * controller is enabled and which damping it carries. A changed field takes effect in the next
 * frame, while the widget panel's handlers act at once. The scene's name matters for CameraUI,
 * because it selects the description and whether the panel switches cameras.
 */
#include <gtest/gtest.h>

#include "controls/arpg_camera_controller.h"
#include "controls/arpg_follow_camera_controller.h"
#include "controls/camera_ui.h"
#include "controls/camera_ui_new.h"
#include "controls/mobile_camera_ui_new.h"
#include "controls_fixture.h"
#include "platform/core/log.h"

using namespace controls_fixture;

namespace {

// Has no components, so nothing moves the target away from the origin and the camera positions can
// be worked out by hand.
json hero() {
    return {{"name", "Hero"}, {"position", {0, 0, 0}}};
}

// By default both controllers share one object, which is what the panels switch between. Tests of
// the free camera alone pass a single controller, so the other cannot act on the same transform.
json rig(json both = json::array({{{"type", "ARPGCameraController"}, {"target", "Hero"}},
                                  {{"type", "ARPGFollowCameraController"}, {"target", "Hero"}}})) {
    json components = json::array({{{"type", "Camera"}}});
    for (auto& c : both)
        components.push_back(c);
    return {{"name", "Rig"}, {"tag", "MainCamera"}, {"components", components}};
}

class CameraTest : public ControlsTest {
protected:
    // Keeps the button down and repeats the same mouse movement in every frame until input.each is
    // replaced, so the turn grows with the number of frames stepped.
    void drag(float mx, float my) {
        input.each = [mx, my](platform::InputState& s, int) {
            s.axes["Fire3"] = 1;
            s.axes["Mouse X"] = mx;
            s.axes["Mouse Y"] = my;
        };
    }
    // Looked up anew at each call, because every load puts a new engine in place and leaves older
    // references dangling.
    ARPGCameraController& free() { return *engine->findFirst<ARPGCameraController>(); }
};

TEST_F(CameraTest, ADiagonalDragTurnsOnlyTheAngleOfTheLargerMouseAxis) {
    struct Case {
        float mx, my;
        float yaw, pitch;  // degrees after one second
    };
    // From yaw 0 and pitch 45, at 70 degrees a second; a tie (1, 1) moves nothing.
    for (Case c : {Case{2, 1, 70, 45}, Case{-2, 1, -70, 45}, Case{1, -2, 0, 0},
                   Case{0.5f, 2, 0, 90}, Case{1, 1, 0, 45}, Case{1, 0, 70, 45}}) {
        load(json::array(
            {hero(), rig(json::array({{{"type", "ARPGCameraController"}, {"target", "Hero"}}}))}));
        float y0 = free().y;
        drag(c.mx, c.my);
        frames(60);
        // Yaw is checked as a turn from its start, pitch as an absolute angle. For (1, -2) the
        // pitch would fall to 45 - 70 = -25 and stops at 0; for (0.5, 2) it would reach 115 and
        // stops at 90. The tolerance of 1.5 degrees is a little more than one frame of turning, 70
        // / 60 = 1.17.
        EXPECT_NEAR(platform::deltaAngle(y0, free().y), c.yaw, 1.5f) << c.mx << "," << c.my;
        EXPECT_NEAR(free().camXAngle, c.pitch, 1.5f) << c.mx << "," << c.my;
    }
}

TEST_F(CameraTest, ThePitchStopsAtNinetyAndAtZeroAndTheWheelZoomsWithinItsLimits) {
    load(json::array({hero(), rig()}));
    drag(0, 1);
    // Two seconds at 70 degrees a second are 140 degrees, far more than the 45 left up to the
    // limit. The four seconds below are 280 degrees, enough to come down from 90 to 0.
    frames(120);
    EXPECT_FLOAT_EQ(free().camXAngle, 90);
    drag(0, -1);
    frames(240);
    EXPECT_FLOAT_EQ(free().camXAngle, 0);
    auto* follow = engine->findFirst<ARPGFollowCameraController>();
    EXPECT_FLOAT_EQ(follow->camXAngle, 0) << "the follow camera pitches by Mouse Y alone";
    // Each frame starts from a blank state, so replacing the function also releases the button and
    // stops the drag; only the wheel acts from here on.
    input.each = [](platform::InputState& s, int) { s.axes["Mouse ScrollWheel"] = 0.1f; };
    frames(60);
    // A positive wheel value brings the camera closer until it stops at 3, a negative one moves it
    // away until it stops at 20.
    EXPECT_FLOAT_EQ(free().startingDistance, 3);
    input.each = [](platform::InputState& s, int) { s.axes["Mouse ScrollWheel"] = -0.1f; };
    frames(60);
    EXPECT_FLOAT_EQ(free().startingDistance, 20);
}

TEST_F(CameraTest, TheFreeCameraSitsAtItsDistanceAndPitchWithoutAimingByItself) {
    load(json::array(
        {hero(), rig(json::array({{{"type", "ARPGCameraController"}, {"target", "Hero"}}}))}));
    frames(1);
    platform::Vec3 p = at("Rig");
    // With distance 10 and pitch 45 the camera stands 7.07 behind the target and 7.07 + 1 = 8.07
    // above it; the 1 is a fixed height added to the target's position.
    EXPECT_NEAR(p.y, 10 * std::sin(45 * platform::kDegToRad) + 1, 0.01f);
    EXPECT_NEAR(p.z, -10 * std::cos(45 * platform::kDegToRad), 0.01f);
    EXPECT_NEAR(engine->find("Rig")->transform().eulerAngles().x, 45, 0.01f);
}

TEST_F(CameraTest, WithoutATargetBothCamerasWarnAndStay) {
    // Has to exist before the load, since loading already steps one frame and a warning given
    // there would be missed.
    platform::LogCapture log;
    load(json::array({rig(json::array(
        {{{"type", "ARPGCameraController"}}, {{"type", "ARPGFollowCameraController"}}}))}));
    frames(5);
    // Six frames have run by now, one in the load and five here, yet there is one warning for each
    // camera rather than one a frame.
    EXPECT_EQ(log.count("No taget added, please add target Game object "), 2);
    EXPECT_EQ(at("Rig"), (platform::Vec3{0, 0, 0}));
}

// Loads the rig together with one panel under a scene name the test chooses, which the shared load
// cannot do because it uses a fixed name.
class PanelTest : public ControlsTest {
protected:
    void loadScene(const std::string& name, json panel) {
        content.setScenes({name});
        content.scene(name,
                      json::array({hero(), rig(), {{"name", "Panel"}, {"components", {panel}}}}));
        engine = content.engine();
        engine->setInputSource(&input);
        engine->loadScene(name);
        // One step lets the panel start and update once, so tests see the state it has set up.
        // Unlike load, this method does not clear input.each.
        engine->step(1.0f / 60);
    }
    ARPGFollowCameraController& follow() {
        return *engine->findFirst<ARPGFollowCameraController>();
    }
    ARPGCameraController& normal() { return *engine->findFirst<ARPGCameraController>(); }
};

TEST_F(PanelTest, TheSceneNameChoosesTheDescriptionAndAnUnknownOneTheFirst) {
    struct Case {
        const char* scene;
        int index;
    };
    // Both "demo" and an unknown name give 0. The lower-case "3.axisscene" counts as unknown, so
    // the name has to match in case as well.
    for (Case c : {Case{"demo", 0}, Case{"2.AxisTopDownMouseScene", 2}, Case{"4.AxisTurnScene", 4},
                   Case{"Campaing", 0}, Case{"3.axisscene", 0}}) {
        loadScene(c.scene, {{"type", "CameraUI"}, {"camWithBothScriptsTransform", "Rig"}});
        EXPECT_EQ(engine->findFirst<CameraUI>()->currScene, c.index) << c.scene;
    }
}

TEST_F(PanelTest, TheChoiceSwitchesBetweenTheCamerasAndTheSliderDampsTheFollowCamera) {
    loadScene("1.AxisMouseScene", {{"type", "CameraUI"}, {"camWithBothScriptsTransform", "Rig"}});
    CameraUI& panel = *engine->findFirst<CameraUI>();
    EXPECT_TRUE(normal().enabled());
    EXPECT_FALSE(follow().enabled());
    // Stands for a click on the toggle: the panel notices the changed field in the next step and
    // swaps the enabled controllers.
    panel.selGridInt = 1;
    frames(1);
    EXPECT_FALSE(normal().enabled());
    EXPECT_TRUE(follow().enabled());
    EXPECT_FLOAT_EQ(panel.rotationDamping, 3) << "taken from the camera when switching";
    // While the follow camera is chosen the value flows from panel to camera, the reverse of the
    // copy made at the switch.
    panel.rotationDamping = 12;
    frames(1);
    EXPECT_FLOAT_EQ(follow().rotationDamping, 12);
    panel.selGridInt = 0;
    frames(1);
    EXPECT_TRUE(normal().enabled());
    EXPECT_FALSE(follow().enabled());
    EXPECT_EQ(panel.currentCameraSelected, 0);
}

TEST_F(PanelTest, OnTheTurningSceneThePanelOnlyDampsAndFollowsTheChoice) {
    // The panel gets only the follow controller, not the rig to switch. The damping of 7 given
    // here must be overwritten by the camera's own 3 at the start, which the first check shows.
    loadScene(
        "4.AxisTurnScene",
        {{"type", "CameraUI"}, {"myARPGFollowCameraController", "Rig"}, {"rotationDamping", 7}});
    CameraUI& panel = *engine->findFirst<CameraUI>();
    EXPECT_FLOAT_EQ(panel.rotationDamping, 3) << "copied from the follow camera at start";
    // The same 7 is set again after the start, and this time it is passed on to the camera.
    panel.rotationDamping = 7;
    panel.selGridInt = 1;
    frames(1);
    EXPECT_FLOAT_EQ(follow().rotationDamping, 7);
    EXPECT_EQ(panel.currentCameraSelected, 1);
    EXPECT_TRUE(normal().enabled()) << "no switching here";
}

TEST_F(PanelTest, TheWidgetPanelsSwitchCamerasAndPassTheSliderOn) {
    // The slider's range of 0.5 to 20 holds both values used below, 3 and 9, so neither is cut to
    // a limit.
    json canvas = {
        {"name", "Canvas"},
        {"components", {{{"type", "Canvas"}}}},
        {"children",
         {{{"name", "Damping"},
           {"components",
            {{{"type", "RectTransform"}},
             {{"type", "Slider"}, {"minValue", 0.5}, {"maxValue", 20}}}}},
          {{"name", "Hint"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Label"}}}}}}}};
    // The scene is put together by hand because loadScene has no place for a canvas. No input
    // source is set, as the test calls the panel's handlers itself.
    content.setScenes({"Yard"});
    content.scene("Yard", json::array({hero(),
                                       rig(),
                                       canvas,
                                       {{"name", "Panel"},
                                        {"components",
                                         {{{"type", "CameraUINEW"},
                                           {"camWithBothScriptsTransform", "Rig"},
                                           {"rdSlider", "Canvas/Damping"},
                                           {"labelChange", "Canvas/Hint"}}}}}}));
    engine = content.engine();
    engine->loadScene("Yard");
    engine->step(1.0f / 60);
    CameraUINEW& panel = *engine->findFirst<CameraUINEW>();
    auto* slider = engine->find("Canvas/Damping")->getComponent<platform::Slider>();
    EXPECT_FALSE(follow().enabled());
    // The slider has taken over the follow camera's damping at the start, although it stays hidden
    // while the normal camera is chosen.
    EXPECT_FLOAT_EQ(slider->current(), 3);
    EXPECT_FALSE(engine->find("Canvas/Damping")->activeSelf());
    // Cameras, slider and hint are checked with no step in between, so the handler itself has to
    // update all of them.
    panel.OnFollowCamChecked();
    EXPECT_TRUE(follow().enabled());
    EXPECT_FALSE(normal().enabled());
    EXPECT_TRUE(engine->find("Canvas/Damping")->activeSelf());
    EXPECT_EQ(engine->find("Canvas/Hint")->getComponent<platform::Label>()->text,
              "- Adjust the camera rotation dampening speed:");
    // Moves the slider without its change event, so the handler call on the next line is what
    // carries 9 to the camera.
    slider->setValueWithoutNotify(9);
    panel.OnRotationDampingChange();
    EXPECT_FLOAT_EQ(follow().rotationDamping, 9);
    panel.OnNormalARPGCamChecked();
    EXPECT_TRUE(normal().enabled());
    EXPECT_FALSE(engine->find("Canvas/Damping")->activeSelf());
    EXPECT_EQ(engine->find("Canvas/Hint")->getComponent<platform::Label>()->text,
              "- Adjust Camera y angle by holding down middle mouse and moving mouse left/right.");
}

}  // namespace
