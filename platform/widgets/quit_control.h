#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace platform {

// A control that quits the game. Where the platform has no quitting (a browser page: the
// player closes the tab) it is switched off as its scene starts, and `partner`, the control
// sharing its row, moves to the middle of the two places in every layout where they stand
// side by side, so the row stays centred.
class QuitControl : public Behaviour {
    REALM_BEHAVIOUR(QuitControl)
public:
    ObjectRef partner;

    void onCreated() override;
};

}  // namespace platform
