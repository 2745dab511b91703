#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

// Keeps its object (a life bar, a banner) turning towards the main camera, smoothly.
class LookTarget : public platform::Behaviour {
    REALM_BEHAVIOUR(LookTarget)
public:
    platform::Vec3 Target;
    float SmoothTime = 3;

    void onPhysicsStep() override;

private:
    bool hasTarget_ = false;
};
