#pragma once

#include "platform/core/behaviour.h"

namespace platform {

// Widget demo: an immediate-mode panel (box, labels, a toggle grid and a slider) drawn in the
// interface pass, next to the retained widgets.
class DemoDebugPanel : public Behaviour {
    REALM_BEHAVIOUR(DemoDebugPanel)
public:
    int quality = 1;
    float volume = 0.8f;
    void onInterface() override;
};

}  // namespace platform
