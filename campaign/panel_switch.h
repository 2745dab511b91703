#pragma once

#include <vector>

#include "platform/core/behaviour.h"

// Lets a control open or close the panel it sits on (a notice's close button, a tutorial).
class PanelSwitch : public platform::Behaviour {
    REALM_BEHAVIOUR(PanelSwitch)
public:
    // The panel switched; its own object when empty.
    platform::ObjectRef panel;
    // What this panel takes the place of: kept hidden while it shows (after every frame step,
    // whoever showed them in it), so that two panels are never drawn over each other.
    std::vector<platform::ObjectRef> replaces;
    // Whether what it kept hidden shows again when it goes (a cover over a locked control);
    // otherwise their owner shows them when their moment comes.
    bool restores = false;

    void Show();
    void Hide();

    void onAfterFrame() override;
    void onDisabled() override;

private:
    std::vector<platform::ObjectRef> hidden_;
};
