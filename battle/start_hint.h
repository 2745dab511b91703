#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

namespace battle {

class CharacterPlacement;

// While the start control is still hidden, says why: how many coins are left to place and that
// spending down to the start threshold lets the battle begin. Gone once the control shows.
class StartHint : public platform::Behaviour {
    REALM_BEHAVIOUR(StartHint)
public:
    platform::Ref<platform::Label> text;
    void onFrame() override;

private:
    bool begun_ = false;  // the battle was started once: its end brings no hint back
};

}  // namespace battle
