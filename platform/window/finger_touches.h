#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/touch.h"
#include "platform/window/window_event.h"

namespace platform {

// Real fingers from a touch screen. The system's finger ids are large and arbitrary, so each
// finger gets the lowest small id free while it is down, as phones number them.
class FingerTouches {
public:
    void feed(const WindowEvent& event, double time);
    // Advances one frame; `reservedIds` are in use by other touches (the emulated ones).
    const std::vector<Touch>& update(const std::vector<int>& reservedIds = {});
    const std::vector<Touch>& touches() const { return touches_; }
    void reset();

private:
    struct Finger {
        int64_t systemId = 0;
        int id = -1;  // assigned at the first update
        Vec2 position, reported;
        bool ended = false, reportedBegin = false, reportedEnd = false;
        int tapCount = 1;
    };
    std::vector<Finger> fingers_;
    TapCounter taps_;
    std::vector<Touch> touches_;
};

}  // namespace platform
