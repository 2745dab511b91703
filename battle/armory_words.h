#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

namespace battle {

// The armory in a player's words: the treasury the purchases are paid from, and on each troop's
// button its name and whether it is unlocked or what it costs.
class ArmoryWords : public platform::Behaviour {
    REALM_BEHAVIOUR(ArmoryWords)
public:
    platform::Ref<platform::Label> treasury;
    // The armory's troop buttons, troop 0 first.
    std::vector<platform::ObjectRef> troopButtons;

    void onFrame() override;
};

}  // namespace battle
