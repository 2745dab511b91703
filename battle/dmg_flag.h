#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// An ambush flag on the map: the hero who rides into it tears it down.
class DmgFlag : public platform::Behaviour {
    REALM_BEHAVIOUR(DmgFlag)
public:
    void onTriggerEnter(const platform::Collision& other) override;
};

}  // namespace battle
