#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/widgets/widget_system.h"
#include "support/temp_content.h"

using namespace platform;

namespace ownership_test {

// The world under the interface: what a ground touch, a grid or a camera would see.
class WorldProbe : public Behaviour {
    REALM_BEHAVIOUR(WorldProbe)
public:
    int touchFrames = 0;  // frames with a finger on the world
    int mousePresses = 0;
    int wheelTurns = 0;
    int clicks = 0;
    int outside = 0;
    std::vector<std::string> pressed;

    void onFrame() override {
        const Input& input = engine().input();
        touchFrames += input.touchCount() > 0;
        mousePresses += input.mouseButtonDown(0);
        wheelTurns += input.axis("Mouse ScrollWheel") != 0;
    }
    void Press(int which) {
        pressed.push_back(which == 0 ? "Close" : which == 1 ? "Yes" : "Later");
    }
    void Outside() { ++outside; }
    void HidePanel() { engine().find("Canvas/Panel")->setActive(false); }
};

REALM_DESCRIBE(WorldProbe) {
    type.operation("Press", &WorldProbe::Press)
        .operation("Outside", &WorldProbe::Outside)
        .operation("HidePanel", &WorldProbe::HidePanel);
}

}  // namespace ownership_test

using ownership_test::WorldProbe;

namespace {

// On a 1920 x 1080 screen: a panel in the lower-left corner (0..600 x 0..400) whose Close
// button hides it; a dialog in the middle (660..1260 x 340..740) with a Yes button; a Later
// button drawn after the dialog in sibling order, over its right half.
const char* kScene = R"({"objects": [
  {"name": "World", "components": [{"type": "WorldProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
   "children": [
    {"name": "Panel",
     "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [600, 400]},
      {"type": "Image", "color": "#303030"}],
     "children": [
      {"name": "Close",
       "components": [
        {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "sizeDelta": [100, 100]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "World", "operation": "Press", "argument": 0},
                                       {"target": "World", "operation": "HidePanel"}]}]}]},
    {"name": "Dialog", "active": false,
     "components": [
      {"type": "RectTransform", "sizeDelta": [600, 400]},
      {"type": "Image", "color": "#202020"},
      {"type": "Modal", "onOutsidePress": [{"target": "World", "operation": "Outside"}]}],
     "children": [
      {"name": "Yes",
       "components": [
        {"type": "RectTransform", "anchoredPosition": [-150, 0], "sizeDelta": [200, 100]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "World", "operation": "Press", "argument": 1}]}]}]},
    {"name": "Backdrop", "active": false,
     "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Image", "color": "#101010"}]},
    {"name": "Later",
     "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [200, 100]},
      {"type": "Image"},
      {"type": "Button", "onClick": [{"target": "World", "operation": "Press", "argument": 2}]}]}]}]})";

const Vec2 kOnClose{550, 350};
const Vec2 kOnPanel{200, 200};
const Vec2 kOnWorld{1600, 200};
const Vec2 kOnYes{810, 540};
const Vec2 kOnLater{1160, 540};

class PressOwnership : public ::testing::Test {
protected:
    void SetUp() override {
        log::silencePrinter();
        content.sceneText("Main", kScene);
        engine = content.engine();
        engine->loadScene("Main");
        engine->step(1.0f / 60);
        probe = engine->findFirst<WorldProbe>();
        ASSERT_NE(probe, nullptr);
    }

    void fingers(std::vector<Touch> touches) {
        engine->input().mutableState().touches = std::move(touches);
        engine->step(1.0f / 60);
    }
    void tap(Vec2 at) {
        fingers({Touch{.fingerId = 0, .position = at, .phase = TouchPhase::Began}});
        fingers({Touch{.fingerId = 0, .position = at, .phase = TouchPhase::Ended}});
        fingers({});
    }
    void showDialog() {
        engine->find("Canvas/Dialog")->setActive(true);
        engine->step(1.0f / 60);
    }

    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
    WorldProbe* probe = nullptr;
};

TEST_F(PressOwnership, APressOnAPanelIsNeverTheWorldsEvenWhenThePanelGoesBeforeTheRelease) {
    // Close hides its panel on the release: the world still sees nothing of that finger, held
    // or let go, until it lifts.
    fingers({Touch{.fingerId = 0, .position = kOnClose, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 0, .position = kOnClose, .phase = TouchPhase::Ended}});
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Close"}));
    EXPECT_FALSE(engine->find("Canvas/Panel")->activeSelf());
    fingers({Touch{.fingerId = 0, .position = kOnClose, .phase = TouchPhase::Stationary}});
    EXPECT_EQ(probe->touchFrames, 0);

    // A press on a panel's empty part is the panel's too; one on open ground is the world's.
    engine->find("Canvas/Panel")->setActive(true);
    tap(kOnPanel);
    EXPECT_EQ(probe->touchFrames, 0);
    tap(kOnWorld);
    EXPECT_EQ(probe->touchFrames, 2) << "the down and the up frame";

    // A finger that comes down on the world stays the world's when it slides over a panel.
    fingers({Touch{.fingerId = 0, .position = kOnWorld, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 0, .position = kOnPanel, .phase = TouchPhase::Moved}});
    EXPECT_EQ(probe->touchFrames, 4);
}

TEST_F(PressOwnership, ASecondFingerFollowsTheControlTheFirstPressedAndAFreeOneTapsAnother) {
    fingers({Touch{.fingerId = 0, .position = kOnLater, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 0, .position = kOnLater, .phase = TouchPhase::Stationary},
             Touch{.fingerId = 1, .position = kOnWorld, .phase = TouchPhase::Began}});
    EXPECT_EQ(probe->touchFrames, 0) << "the second finger went with the held control";
    fingers({Touch{.fingerId = 0, .position = kOnLater, .phase = TouchPhase::Ended},
             Touch{.fingerId = 1, .position = kOnWorld, .phase = TouchPhase::Ended}});
    fingers({});
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Later"}));

    // A finger on the world leaves the controls free for the next one.
    fingers({Touch{.fingerId = 3, .position = kOnWorld, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 3, .position = kOnWorld, .phase = TouchPhase::Stationary},
             Touch{.fingerId = 4, .position = kOnClose, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 3, .position = kOnWorld, .phase = TouchPhase::Stationary},
             Touch{.fingerId = 4, .position = kOnClose, .phase = TouchPhase::Ended}});
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Later", "Close"}));

    // A finger id that comes down again before its end was seen starts a new press: on a
    // control it clicks that control; on the world the world has it.
    fingers({});
    engine->find("Canvas/Panel")->setActive(true);
    fingers({Touch{.fingerId = 5, .position = kOnLater, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 5, .position = kOnClose, .phase = TouchPhase::Began}});
    fingers({Touch{.fingerId = 5, .position = kOnClose, .phase = TouchPhase::Ended}});
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Later", "Close", "Close"}));
    const int before = probe->touchFrames;
    fingers({Touch{.fingerId = 5, .position = kOnWorld, .phase = TouchPhase::Began}});
    EXPECT_EQ(probe->touchFrames, before + 1);
}

TEST_F(PressOwnership, TheMouseAndTheWheelOverAPanelAreThePanels) {
    InputState& state = engine->input().mutableState();
    state.mousePresent = true;
    auto frame = [&](Vec2 at, bool down, bool up, float wheel = 0) {
        state.mousePosition = at;
        state.mouseDown[0] = down;
        state.mouseUp[0] = up;
        state.mouseHeld[0] = down;
        state.mouseWheel = wheel;
        state.axes["Mouse ScrollWheel"] = wheel * 0.1f;
        engine->step(1.0f / 60);
    };
    frame(kOnPanel, true, false);
    frame(kOnPanel, false, true);
    frame(kOnPanel, false, false, 1);
    EXPECT_EQ(probe->mousePresses, 0);
    EXPECT_EQ(probe->wheelTurns, 0);
    frame(kOnWorld, true, false, 1);
    frame(kOnWorld, false, true);
    EXPECT_EQ(probe->mousePresses, 1);
    EXPECT_EQ(probe->wheelTurns, 1);
}

TEST_F(PressOwnership, AModalDialogTakesEveryPressAndOnlyItsOwnControlsAct) {
    showDialog();
    // Later is drawn after the dialog in sibling order and lies over it: the dialog still wins.
    tap(kOnLater);
    tap(kOnClose);
    tap(kOnWorld);
    EXPECT_TRUE(probe->pressed.empty());
    EXPECT_EQ(probe->outside, 2) << "Close and the open ground lie outside; Later inside";
    EXPECT_EQ(probe->touchFrames, 0);
    tap(kOnYes);
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Yes"}));

    // Drawn last in its canvas, after the later sibling.
    auto& frame = engine->system<WidgetSystem>()->refresh();
    EXPECT_EQ(frame.nodes[static_cast<size_t>(frame.topModal())].id,
              frame.nodes[static_cast<size_t>(frame.hitTest(kOnLater))].id)
        << "the hit under Later is the dialog itself";

    engine->find("Canvas/Dialog")->setActive(false);
    engine->step(1.0f / 60);
    tap(kOnLater);
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Yes", "Later"}));
}

TEST_F(PressOwnership, ScriptTapsAimAtAControlThroughTheSameHitTestAsAFinger) {
    std::string error;
    auto steps = ScriptedInput::parse(
        "0.10 tap Canvas/Later\n"
        "0.20 log shown\n"
        "0.30 tap Canvas/Later\n"  // under the dialog by then: the dialog takes it
        "0.40 tap Canvas/Dialog/Yes\n"
        "0.50 tap 1600 200\n"
        "0.60 press Canvas/Later\n",  // a direct call, whatever covers it
        "taps.txt", error);
    ASSERT_TRUE(steps) << error;
    ScriptedInput script(*engine, *steps, "taps.txt");
    engine->setInputSource(&script);
    engine->run(0.2);
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Later"}));
    showDialog();
    engine->run(0.5);
    engine->setInputSource(nullptr);
    EXPECT_EQ(probe->pressed, (std::vector<std::string>{"Later", "Yes", "Later"}));
    EXPECT_EQ(probe->outside, 1) << "the covered Later is on the dialog; the open ground is not";
    EXPECT_EQ(probe->touchFrames, 0) << "a modal takes the open ground's tap as well";
}

TEST_F(PressOwnership, TheSafeAreaInsetsEveryCanvas) {
    EngineConfig config;
    config.contentFolder = content.path();
    config.storeInMemory = true;
    config.screenDensity = 2;
    config.safeArea = {44, 10, 30, 21};
    Engine phone(config);
    phone.input().mutableState().screenWidth = 1688;
    phone.input().mutableState().screenHeight = 780;
    phone.loadScene("Main");
    phone.step(1.0f / 60);
    InterfaceFrame& frame = phone.system<WidgetSystem>()->refresh();
    const ScreenRect canvas = frame.nodes[0].screen;
    EXPECT_FLOAT_EQ(canvas.x, 88);
    EXPECT_FLOAT_EQ(canvas.y, 42);
    EXPECT_FLOAT_EQ(canvas.xMax(), 1688 - 60);
    EXPECT_FLOAT_EQ(canvas.yMax(), 780 - 20);
    // The panel at the canvas's lower-left corner sits at the inset corner.
    const ScreenRect panel =
        phone.find("Canvas/Panel")->getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(panel.x, 88);
    EXPECT_FLOAT_EQ(panel.y, 42);

    // A backdrop that fills its canvas covers the whole screen, the notch's strip included, so
    // no strip of the world shows or takes a finger beside it.
    EXPECT_LT(frame.hitTest({20, 400}), 0);
    phone.find("Canvas/Backdrop")->setActive(true);
    phone.step(1.0f / 60);
    InterfaceFrame& covered = phone.system<WidgetSystem>()->refresh();
    const int hit = covered.hitTest({20, 400});
    ASSERT_GE(hit, 0);
    EXPECT_EQ(covered.nodes[static_cast<size_t>(hit)].object->name(), "Backdrop");
    EXPECT_FLOAT_EQ(covered.surfaceOf(covered.nodes[static_cast<size_t>(hit)]).width, 1688);
    EXPECT_FLOAT_EQ(covered.nodes[static_cast<size_t>(hit)].screen.width, 1688 - 148);
}

}  // namespace
