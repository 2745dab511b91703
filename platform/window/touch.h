#pragma once

#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during one frame. Positions are pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 delta;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Counts quick repeated taps at about the same place: a press soon after the last release and
// near it continues the count, anything else starts again at one.
class TapCounter {
public:
    explicit TapCounter(double interval = 0.3, float slop = 16)
        : interval_(interval), slop_(slop) {}
    int press(Vec2 position, double time);
    void release(Vec2 position, double time);

private:
    double interval_;
    float slop_;
    int count_ = 0;
    Vec2 lastPosition_;
    double lastRelease_ = -1e9;
};

}  // namespace platform
