#pragma once

#include "platform/core/behaviour.h"

// A map point's name, drawn on the interface above the point wherever the camera shows it, and
// hidden while the point is behind the camera.
class PointNameTag : public platform::Behaviour {
    REALM_BEHAVIOUR(PointNameTag)
public:
    platform::ObjectRef point;
    float height = 6;
    void onAfterFrame() override;
};
