#pragma once

namespace platform {

// Keeps frames to the display's rate when nothing else does: a swap that does not wait for the
// display (no vsync, a virtual display, a driver that ignores it) would otherwise run the loop
// as fast as the machine allows and keep a core busy for frames nobody sees.
class FramePacer {
public:
    // `period`: seconds a frame; 0 or less paces nothing.
    explicit FramePacer(double period) : period_(period) {}

    // Called once a frame has been handed to the display, at `now` (seconds, any steady
    // clock): how long to sleep before the next frame begins.
    double waitAfterFrame(double now);

    double period() const { return period_; }

private:
    double period_;
    double deadline_ = 0;
    bool started_ = false;
};

}  // namespace platform
