/*
 * Works out tap counts from one press to the next; release records the time and place the next
 * press is measured against.
 */
#include "platform/window/touch.h"

namespace platform {

int TapCounter::press(Vec2 position, double time) {
    bool continues = count_ > 0 && time - lastRelease_ <= interval_ &&
                     (position - lastPosition_).length() <= slop_;
    count_ = continues ? count_ + 1 : 1;
    lastPosition_ = position;
    return count_;
}

void TapCounter::release(Vec2 position, double time) {
    lastRelease_ = time;
    lastPosition_ = position;
}

}  // namespace platform
