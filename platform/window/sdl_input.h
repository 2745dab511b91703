#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/window/finger_touches.h"
#include "platform/window/touch_emulation.h"
#include "platform/window/window_event.h"

namespace platform {

// The engine's input from a window: keys by name, the mouse (buttons 0 left, 1 right,
// 2 middle), touches from a touch screen and emulated from the mouse, the named axes and the
// screen size. Feed each frame's window events, then the engine samples it.
class SdlInput : public InputSource {
public:
    explicit SdlInput(TouchEmulationSettings emulation = {});

    void feed(const std::vector<WindowEvent>& events, double time);
    void setScreenSize(int width, int height);
    // Lets go of every key, button and finger (the window lost focus or the app paused).
    void releaseAll();

    void sample(InputState& state, double time) override;

    // How much a keyboard axis moves towards its key per second, and back to 0 when let go.
    static constexpr float kAxisSensitivity = 3;
    static constexpr float kAxisGravity = 3;
    // Mouse axes per pixel moved and per wheel notch.
    static constexpr float kMouseAxisPerPixel = 0.1f;
    static constexpr float kScrollPerNotch = 0.1f;

private:
    void press(const std::string& key, bool down);
    float keyAxis(const char* negativeA, const char* negativeB, const char* positiveA,
                  const char* positiveB) const;

    TouchEmulation emulation_;
    FingerTouches fingers_;
    std::set<std::string, std::less<>> held_, down_, up_;
    bool buttonHeld_[3] = {}, buttonDown_[3] = {}, buttonUp_[3] = {};
    Vec2 mouse_, mouseDelta_;
    float wheel_ = 0;
    int width_ = 1280, height_ = 720;
    float horizontal_ = 0, vertical_ = 0;
    double lastSample_ = -1;
};

}  // namespace platform
