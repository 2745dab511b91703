#include "platform/window/frame_pacer.h"

namespace platform {

double FramePacer::waitAfterFrame(double now) {
    if (period_ <= 0)
        return 0;
    if (!started_) {
        started_ = true;
        deadline_ = now;
    }
    deadline_ += period_;
    // A frame that ran late starts the schedule again from now rather than rushing the next
    // ones to catch up.
    if (deadline_ < now) {
        deadline_ = now;
        return 0;
    }
    return deadline_ - now;
}

}  // namespace platform
