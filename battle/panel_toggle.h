#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// Lets buttons open and close a panel: Show, Hide and Toggle switch its own object.
class PanelToggle : public platform::Behaviour {
    REALM_BEHAVIOUR(PanelToggle)
public:
    void Show();
    void Hide();
    void Toggle();
};

}  // namespace battle
