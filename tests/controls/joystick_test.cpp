/*
 * Checks how a joystick turns finger positions into values, passes a finger on, counts taps and
 * applies its dead zone. The tests place sticks on a canvas, script finger 0 frame by frame
 * through hold, step the engine and read the joystick's fields. Positions are in pixels, and a
 * stick's knob travels 50 of them from its middle to reach 1. Each touch script starts with a
 * Began frame and goes on with Moved frames.
 */
#include <gtest/gtest.h>

#include "controls/my_joystick.h"
#include "controls_fixture.h"

using namespace controls_fixture;
using platform::TouchPhase;

namespace {

// An image at (x, 100) of 200 x 200 pixels on a canvas as large as the screen.
json stick(const char* name, float x, json fields = json::object()) {
    json joystick = {{"type", "MyJoystick"}, {"gui", "."}};
    // The caller's fields are merged last, so they win over the defaults above.
    joystick.update(fields);
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {0, 0}},
               {"pivot", {0, 0}},
               {"anchoredPosition", {x, 100}},
               {"sizeDelta", {200, 200}}},
              {{"type", "Image"}},
              joystick}}};
}

class JoystickTest : public ControlsTest {
protected:
    void loadSticks(json sticks) {
        json canvas = {
            {"name", "Canvas"},
            {"components", {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}}}},
            {"children", sticks}};
        load(json::array({canvas}));
    }
    MyJoystick& get(const char* path) { return *engine->find(path)->getComponent<MyJoystick>(); }
    // Holds finger 0 down where `where(frame)` says from the next frame on.
    void hold(std::function<platform::Vec2(int)> where) {
        // The current frame number is kept so that `where` counts from 0 and only the first frame
        // is Began. Calling hold again thus starts a new touch with the same finger id.
        int start = input.frame;
        input.each = [=](platform::InputState& s, int f) {
            s.touches = {
                finger(0, where(f - start), f == start ? TouchPhase::Began : TouchPhase::Moved)};
        };
    }
};

TEST_F(JoystickTest, AKnobReadsItsOffsetFromRestAndStopsAtTheEdgeOfItsBox) {
    loadSticks(json::array({stick("Left", 100)}));
    MyJoystick& left = get("Canvas/Left");
    EXPECT_EQ(left.position, (platform::Vec2{0, 0}));
    // The knob's middle is at (200, 200); it may move a quarter of its size either way.
    struct Case {
        float dx, dy;
        platform::Vec2 expected;
    };
    // An offset is divided by 50: 25 reads 0.5 and -20 reads -0.4, while 300 is cut to 1.
    for (Case c : {Case{0, 0, {0, 0}}, Case{25, 0, {0.5f, 0}}, Case{50, 0, {1, 0}},
                   Case{300, 0, {1, 0}}, Case{-20, -50, {-0.4f, -1}}}) {
        hold([](int) { return platform::Vec2{200, 200}; });
        frames(1);
        hold([c](int) { return platform::Vec2{200 + c.dx, 200 + c.dy}; });
        frames(2);
        EXPECT_NEAR(left.position.x, c.expected.x, 1e-5) << c.dx << ", " << c.dy;
        EXPECT_NEAR(left.position.y, c.expected.y, 1e-5) << c.dx << ", " << c.dy;
        // The image rests at x = 100 and may move 50 to the right, so 150 is its furthest place.
        EXPECT_LE(left.imageRect().x, 150.0f);
        // The finger simply vanishes here without an Ended phase, and that too must release the
        // knob.
        input.each = nullptr;
        frames(1);
        EXPECT_EQ(left.position, (platform::Vec2{0, 0})) << "let go, the knob is back at rest";
        EXPECT_FALSE(left.IsFingerDown());
        EXPECT_FLOAT_EQ(left.imageRect().x, 100);
    }
}

TEST_F(JoystickTest, AFingerSlidingOntoAnotherJoystickPassesToItAndTheFirstRests) {
    loadSticks(json::array({stick("Left", 100), stick("Right", 600)}));
    MyJoystick& left = get("Canvas/Left");
    MyJoystick& right = get("Canvas/Right");
    // Over three frames x goes 200, 220, 240, so the last offset of 40 pixels reads 0.8.
    hold([](int f) { return platform::Vec2{200.0f + 20 * static_cast<float>(f), 200}; });
    frames(3);
    EXPECT_TRUE(left.IsFingerDown());
    EXPECT_GT(left.position.x, 0.5f);
    hold([](int) { return platform::Vec2{700, 200}; });  // onto the middle of the right knob
    frames(2);
    EXPECT_FALSE(left.IsFingerDown());
    EXPECT_EQ(left.position, (platform::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(left.imageRect().x, 100);
    EXPECT_EQ(right.lastFingerId, 0);
    // The finger is on the right knob's middle, 600 + 100, so that stick is held while its value
    // is still zero.
    EXPECT_EQ(right.position, (platform::Vec2{0, 0}));
    // The ending touch lets go of it too.
    input.each = [](platform::InputState& s, int) {
        s.touches = {finger(0, {700, 200}, TouchPhase::Ended)};
    };
    frames(1);
    EXPECT_FALSE(right.IsFingerDown());
}

TEST_F(JoystickTest, TapsWithinTheWindowCountUpAndALaterTapStartsAgain) {
    loadSticks(json::array({stick("Left", 100)}));
    MyJoystick& left = get("Canvas/Left");
    // A tap takes two frames, one Began and one Ended. It leaves the input empty, but the time
    // between taps comes only from the frames the test steps afterwards.
    auto tap = [&] {
        hold([](int) { return platform::Vec2{200, 200}; });
        frames(1);
        input.each = [](platform::InputState& s, int) {
            s.touches = {finger(0, {200, 200}, TouchPhase::Ended)};
        };
        frames(1);
        input.each = nullptr;
    };
    tap();
    EXPECT_EQ(left.tapCount, 1);
    frames(10);  // 0.2 s in all, within 0.3 s
    tap();
    EXPECT_EQ(left.tapCount, 2);
    // Half a second without a touch is longer than the 0.3 s window, so the count falls to 0
    // before the next tap.
    frames(30);
    EXPECT_EQ(left.tapCount, 0) << "the window is over";
    tap();
    EXPECT_EQ(left.tapCount, 1);
}

TEST_F(JoystickTest, TheDeadZoneCutsSmallValuesAndNormalizeRescalesTheRest) {
    struct Case {
        float raw;
        bool normalize;
        float expected;
    };
    // With a dead zone of 0.2, normalizing maps 0.6 to (0.6 - 0.2) / (1 - 0.2) = 0.5 and keeps the
    // sign. A value equal to the zone gives 0, and 1.5 is held at 1. Without normalizing, 0.6
    // passes unchanged.
    for (Case c : {Case{0.6f, true, 0.5f}, Case{0.1f, true, 0}, Case{-0.6f, true, -0.5f},
                   Case{0.2f, true, 0}, Case{0.6f, false, 0.6f}, Case{0.1f, false, 0},
                   Case{1.5f, true, 1}}) {
        // A touch pad 200 wide: an offset of 100 pixels reads 1.
        loadSticks(json::array(
            {stick("Pad", 100,
                   {{"touchPad", true},
                    {"touchZone", {{"x", 0}, {"y", 0}, {"width", 200}, {"height", 200}}},
                    {"deadZone", {0.2, 0.2}},
                    {"normalize", c.normalize}})}));
        MyJoystick& pad = get("Canvas/Pad");
        // The first frame sets the point from which the pad measures, so the finger comes down at
        // 100 and then moves: a raw value of 0.6 puts it at 160. For 1.5 it ends at 250, outside
        // the zone, and is still followed.
        hold([c](int f) { return platform::Vec2{f == 0 ? 100 : 100 + 100 * c.raw, 100}; });
        frames(3);
        EXPECT_NEAR(pad.position.x, c.expected, 1e-5)
            << c.raw << (c.normalize ? " normalized" : "");
        EXPECT_EQ(pad.position.y, 0);
        EXPECT_FLOAT_EQ(pad.gui->color.a, MyJoystick::kPadHeldOpacity);
    }
}

}  // namespace
