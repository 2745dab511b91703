#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"

namespace battle {

// The on-screen stick that moves the battle camera on phones. Its presence in the scene selects
// the mobile layout of the placement; it sits on the mobile canvas, which the scene shows only
// when the game runs with the mobile layout.
//
// A finger that goes down inside the stick's circle (centre and radius in screen pixels) drags
// it; the offset from the centre, out to the radius, slides the camera along its right and
// forward axes flattened onto the ground at `moveSpeed` units per second.
class CamJoystick : public platform::Behaviour {
    REALM_BEHAVIOUR(CamJoystick)
public:
    platform::Vec2 center{220, 220};
    float radius = 150;
    float deadZone = 0.1f;
    float moveSpeed = 12;
    platform::ObjectRef
        cameraObject;  // the camera to move; the object tagged "MainCamera" when empty
    // Panels that may lie over the stick on a small screen (the placement grid, the armory on
    // a phone): while one that is shown does, the stick hides and takes no finger.
    std::vector<platform::ObjectRef> yieldTo;

    // -1 .. 1 on each axis while a finger holds the stick.
    platform::Vec2 direction() const { return direction_; }

    void onFrame() override;

private:
    bool coveredByPanel(const platform::ScreenRect& drawn) const;
    void showStick(bool shown);

    int finger_ = -1;
    platform::Vec2 direction_;
};

}  // namespace battle
