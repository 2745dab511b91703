#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace battle {

// The box in which idle units wander: its centre and its full size along x, y and z.
class WalkArea : public platform::Behaviour {
    REALM_BEHAVIOUR(WalkArea)
public:
    platform::Vec3 center;
    platform::Vec3 area;
};

}  // namespace battle
