#pragma once

#include <vector>

#include "platform/window/touch.h"
#include "platform/window/window_event.h"

namespace platform {

struct TouchEmulationSettings {
    double tapInterval = 0.3;        // seconds between a release and the next press
    float tapSlop = 16;              // pixels a repeated tap may stray
    float pinchStartDistance = 200;  // pixels between the two emulated fingers at first
    float pinchPerNotch = 40;        // how much one wheel notch spreads (or closes) them
    int pinchFramesPerNotch = 4;     // frames the spreading takes
    float pinchMinDistance = 20;
};

// Makes touches from a mouse so touch-driven game code runs in a desktop window: the left
// button is finger 0, and the wheel (or a right-button drag up and down) is a two-finger pinch
// about the pointer with fingers 1 and 2. Feed the frame's events, then call update once.
class TouchEmulation {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kPinchFingerA = 1;
    static constexpr int kPinchFingerB = 2;

    explicit TouchEmulation(TouchEmulationSettings settings = {});

    // `time` is the application's real time in seconds, used only to count taps.
    void feed(const WindowEvent& event, double time);
    // Advances one frame and gives its touches, ordered by finger id.
    const std::vector<Touch>& update();
    const std::vector<Touch>& touches() const { return touches_; }
    // Forgets every finger without ending it (the app lost its window).
    void reset();

private:
    enum class FingerState { Up, Pressed, Held, Released, PressedAndReleased };
    struct MouseFinger {
        FingerState state = FingerState::Up;
        Vec2 position;
        Vec2 reported;
        int tapCount = 1;
    };
    enum class PinchState { Idle, Starting, Active, Ending };
    struct Pinch {
        PinchState state = PinchState::Idle;
        bool dragged = false;  // driven by the right button rather than the wheel
        Vec2 centre;
        float distance = 0;
        float pending = 0;  // distance still to add, wheel pinch
        int framesLeft = 0;
        float dragStartY = 0;
        float dragY = 0;
        bool dragReleased = false;
    };
    void updateFinger();
    void updatePinch();
    void startPinch(Vec2 centre, bool dragged);

    TouchEmulationSettings settings_;
    TapCounter taps_;
    MouseFinger finger_;
    Pinch pinch_;
    Vec2 pointer_;
    std::vector<Touch> touches_;
};

}  // namespace platform
