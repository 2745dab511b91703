#pragma once

#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

// Touches are the core's (platform/core/input.h): finger id, position from the bottom left,
// delta since the previous frame, phase and tap count.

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
