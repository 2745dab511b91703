/*
 * Feeds hand-made window events with explicit times into TouchEmulation and FingerTouches, then
 * checks the touches that update() returns. One update() stands for one frame: it moves each touch
 * on by at most one phase, so the number of update() calls between feeds is part of what is
 * tested. Mouse buttons and the wheel go through TouchEmulation, which answers with one finger or
 * a pinching pair. Finger events go through FingerTouches, which swaps the long system ids for
 * small ones and can be told which ids are taken.
 */
#include <gtest/gtest.h>

#include "platform/window/finger_touches.h"
#include "platform/window/touch_emulation.h"

using namespace platform;

namespace {

// The button defaults to Left on moves too. In the right-drag test the move therefore carries Left
// while Right is held, so a drag has to follow the button that went down and not this field.
WindowEvent mouse(WindowEventType type, Vec2 position, MouseButton button = MouseButton::Left) {
    WindowEvent e;
    e.type = type;
    e.position = position;
    e.button = button;
    return e;
}

WindowEvent wheel(float notches, Vec2 position) {
    WindowEvent e;
    e.type = WindowEventType::MouseWheel;
    e.wheel = notches;
    e.position = position;
    return e;
}

// The result points into the vector passed in and is valid only while that vector lives. A
// temporary from update() lasts until the end of the full expression, which is long enough for
// pinchDistance.
const Touch* finger(const std::vector<Touch>& touches, int id) {
    for (const Touch& t : touches)
        if (t.fingerId == id)
            return &t;
    return nullptr;
}

// A length is never negative, so -1 for a missing finger cannot pass for a real distance.
float pinchDistance(const std::vector<Touch>& touches) {
    const Touch* a = finger(touches, TouchEmulation::kPinchFingerA);
    const Touch* b = finger(touches, TouchEmulation::kPinchFingerB);
    return a && b ? (b->position - a->position).length() : -1;
}

}  // namespace

TEST(TouchEmulation, LeftButtonIsOneFingerThroughItsPhases) {
    TouchEmulation emulation;
    EXPECT_TRUE(emulation.update().empty());

    emulation.feed(mouse(WindowEventType::MouseButtonDown, {100, 50}), 0.0);
    auto touches = emulation.update();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position, (Vec2{100, 50}));
    EXPECT_EQ(touches[0].tapCount, 1);

    emulation.feed(mouse(WindowEventType::MouseMoved, {110, 45}), 0.1);
    touches = emulation.update();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
    // The delta is taken from the previous position: (110 - 100, 45 - 50) = (10, -5).
    EXPECT_EQ(touches[0].deltaPosition, (Vec2{10, -5}));

    // Nothing was fed since the last frame, yet the finger is still down, so it stays in the list
    // with a zero delta.
    touches = emulation.update();
    EXPECT_EQ(touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(touches[0].deltaPosition, (Vec2{0, 0}));

    // The release is 2 to the right of the last move, so the ended touch must take its position
    // from the release itself.
    emulation.feed(mouse(WindowEventType::MouseButtonUp, {112, 45}), 0.2);
    touches = emulation.update();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[0].position, (Vec2{112, 45}));
    EXPECT_TRUE(emulation.update().empty());
}

// Both events arrive before the first update(). The release has to wait a frame, or code that
// polls once a frame would never see the touch begin.
TEST(TouchEmulation, ClickWithinOneFrameStillBeginsThenEnds) {
    TouchEmulation emulation;
    emulation.feed(mouse(WindowEventType::MouseButtonDown, {10, 10}), 0.0);
    emulation.feed(mouse(WindowEventType::MouseButtonUp, {10, 10}), 0.01);
    EXPECT_EQ(emulation.update().at(0).phase, TouchPhase::Began);
    EXPECT_EQ(emulation.update().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(emulation.update().empty());
}

TEST(TouchEmulation, QuickClicksNearbyCountTaps) {
    struct Case {
        double secondPressAt;
        // This is the position of the second press; the field above is its time in seconds.
        Vec2 secondPressAt2;
        int expectedTaps;
    };
    // First click: press at 0.0, release at 0.05, at (200, 200).
    for (const Case& c :
         {Case{0.2, {202, 199}, 2}, Case{0.6, {200, 200}, 1}, Case{0.2, {260, 200}, 1}}) {
        TouchEmulation emulation;
        emulation.feed(mouse(WindowEventType::MouseButtonDown, {200, 200}), 0.0);
        emulation.update();
        emulation.feed(mouse(WindowEventType::MouseButtonUp, {200, 200}), 0.05);
        // The first update() reports Ended and the second drops the touch, so the next press
        // starts a new one. The cases then differ in one thing each: 0.15 s after the release and
        // about 2 away counts as a second tap, while 0.55 s after it, or 60 away, starts again at
        // 1.
        emulation.update();
        emulation.update();
        emulation.feed(mouse(WindowEventType::MouseButtonDown, c.secondPressAt2), c.secondPressAt);
        EXPECT_EQ(emulation.update().at(0).tapCount, c.expectedTaps)
            << "second press at t=" << c.secondPressAt << " x=" << c.secondPressAt2.x;
    }
}

TEST(TouchEmulation, WheelNotchPinchesAboutThePointerOverAFewFrames) {
    TouchEmulationSettings settings;
    TouchEmulation emulation(settings);
    Vec2 pointer{400, 300};
    // One notch plays out by itself: one Began frame, pinchFramesPerNotch Moved frames, one Ended
    // frame, then nothing. No further event is needed to finish it.
    emulation.feed(wheel(1, pointer), 0.0);

    auto touches = emulation.update();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(pinchDistance(touches), settings.pinchStartDistance);
    Vec2 centre = (touches[0].position + touches[1].position) * 0.5f;
    EXPECT_EQ(centre, pointer);

    float previous = pinchDistance(touches);
    // The fingers lie side by side along x, so the difference of their x deltas alone equals the
    // growth in distance.
    for (int frame = 0; frame < settings.pinchFramesPerNotch; ++frame) {
        touches = emulation.update();
        ASSERT_EQ(touches.size(), 2u);
        EXPECT_EQ(touches[0].phase, TouchPhase::Moved);
        float d = pinchDistance(touches);
        EXPECT_GT(d, previous) << "a notch away from the user spreads the fingers";
        // The deltas carry the same spreading the positions show.
        EXPECT_NEAR(touches[1].deltaPosition.x - touches[0].deltaPosition.x, d - previous, 1e-4);
        previous = d;
    }
    // The whole notch is spent by the last Moved frame, so the steps must add up to exactly
    // pinchPerNotch.
    EXPECT_FLOAT_EQ(previous, settings.pinchStartDistance + settings.pinchPerNotch);
    touches = emulation.update();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(emulation.update().empty());
}

TEST(TouchEmulation, WheelTowardsTheUserClosesButNotPastTheMinimum) {
    TouchEmulationSettings settings;
    TouchEmulation emulation(settings);
    // A hundred notches at once ask for far more closing than the start distance allows, so the
    // result has to stop at pinchMinDistance.
    emulation.feed(wheel(-100, {400, 300}), 0.0);
    // This is the Began frame, still at the start distance; the loop below then runs the Moved
    // frames and keeps the last distance.
    emulation.update();
    float d = 0;
    for (int frame = 0; frame < settings.pinchFramesPerNotch; ++frame)
        d = pinchDistance(emulation.update());
    EXPECT_FLOAT_EQ(d, settings.pinchMinDistance);
}

TEST(TouchEmulation, RightDragUpSpreadsAPinchUntilReleased) {
    TouchEmulationSettings settings;
    TouchEmulation emulation(settings);
    emulation.feed(mouse(WindowEventType::MouseButtonDown, {300, 200}, MouseButton::Right), 0);
    EXPECT_EQ(emulation.update().at(0).phase, TouchPhase::Began);
    // The pointer goes up from y 200 to 230, and each unit of drag adds one unit of distance,
    // hence the + 30 below.
    emulation.feed(mouse(WindowEventType::MouseMoved, {300, 230}), 0);
    auto touches = emulation.update();
    EXPECT_EQ(touches.at(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(pinchDistance(touches), settings.pinchStartDistance + 30);
    // Unlike a wheel pinch, this one does not end by itself: it rests as Stationary until the
    // button is released.
    EXPECT_EQ(emulation.update().at(0).phase, TouchPhase::Stationary);
    emulation.feed(mouse(WindowEventType::MouseButtonUp, {300, 230}, MouseButton::Right), 0);
    EXPECT_EQ(emulation.update().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(emulation.update().empty());
}

TEST(TouchEmulation, WheelWhileTheFingerIsDownIsIgnored) {
    TouchEmulation emulation;
    emulation.feed(mouse(WindowEventType::MouseButtonDown, {10, 10}), 0);
    emulation.feed(wheel(1, {10, 10}), 0);
    EXPECT_EQ(emulation.update().size(), 1u);
    // The second frame catches a pinch that was merely put off instead of dropped.
    EXPECT_EQ(emulation.update().size(), 1u);
}

TEST(FingerTouches, RealFingersGetSmallIdsAndPhases) {
    FingerTouches fingers;
    auto event = [](WindowEventType type, int64_t id, Vec2 p) {
        WindowEvent e;
        e.type = type;
        e.fingerId = id;
        e.position = p;
        return e;
    };
    fingers.feed(event(WindowEventType::FingerDown, 987654, {10, 20}), 0);
    fingers.feed(event(WindowEventType::FingerDown, 123, {50, 60}), 0);
    // Id 0 is in use by the emulated mouse finger, so the real ones take 1 and 2.
    auto touches = fingers.update({0});
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[1].fingerId, 2);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);

    fingers.feed(event(WindowEventType::FingerMoved, 123, {55, 60}), 0.1);
    fingers.feed(event(WindowEventType::FingerUp, 987654, {10, 20}), 0.1);
    // No ids are passed as taken this time, but fingers already down keep theirs: the first entry
    // is still 987654 and the second 123, which moved from x 50 to 55.
    touches = fingers.update();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[1].deltaPosition, (Vec2{5, 0}));

    // The freed id goes to the next finger down.
    fingers.feed(event(WindowEventType::FingerDown, 5, {0, 0}), 0.2);
    touches = fingers.update();
    ASSERT_EQ(touches.size(), 2u);
    // With nothing passed as taken, 0 is free and is the smallest id. The new finger is listed
    // ahead of the one still down, which had no event and is Stationary.
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, TouchPhase::Stationary);
}
