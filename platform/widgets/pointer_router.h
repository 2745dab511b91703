#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/widgets/interface_frame.h"

namespace platform {

// Sends one pointer (the mouse, or the first touch) to the interface: a press goes to the
// top-most control under it, a release on the same control clicks it, a drag moves a pressed
// slider, and the control under a resting pointer shows its hover tint.
class PointerRouter {
public:
    // The pointer's state this frame; presses and releases are the changes of `down`.
    void update(InterfaceFrame& frame, Vec2 position, bool down);
    // The pointer is gone (a touch lifted, the mouse left the window): nothing stays hovered.
    void leave(InterfaceFrame& frame);

    void press(InterfaceFrame& frame, Vec2 position);
    void release(InterfaceFrame& frame, Vec2 position);
    void move(InterfaceFrame& frame, Vec2 position);

    bool pressing() const { return pressing_; }

private:
    void setHover(InterfaceFrame& frame, int node);

    bool wasDown_ = false;
    bool pressing_ = false;
    std::uint64_t pressedId_ = 0;
    int pressedItem_ = -1;  // an item of an open dropdown list
    bool hovering_ = false;
    std::uint64_t hoverId_ = 0;
};

}  // namespace platform
