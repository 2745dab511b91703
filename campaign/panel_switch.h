#pragma once

#include "platform/core/behaviour.h"

// Lets a control open or close the panel it sits on (a notice's close button, a tutorial).
class PanelSwitch : public platform::Behaviour {
    REALM_BEHAVIOUR(PanelSwitch)
public:
    // The panel switched; its own object when empty.
    platform::ObjectRef panel;

    void Show();
    void Hide();
};
