#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/control_binding.h"
#include "platform/core/math.h"

namespace platform {

// Marks a panel as a dialog: while it shows, it draws above everything else of its canvas over
// a dimmed screen, and nothing outside it takes a press, neither the rest of the interface nor
// the world. A press outside calls `onOutsidePress` (closing the panel, where that is what the
// panel wants); with no bindings it does nothing.
class Modal : public Behaviour {
    REALM_BEHAVIOUR(Modal)
public:
    std::vector<ControlBinding> onOutsidePress;
    // Drawn over the whole screen under the panel; a clear colour draws nothing.
    Color dimColor{0.02f, 0.02f, 0.03f, 0.55f};

    void outsidePressed() { invokeAll(onOutsidePress); }
};

}  // namespace platform
