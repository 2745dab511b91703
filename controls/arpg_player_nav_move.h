#pragma once

#include "controls/point_and_go_base.h"
#include "hero/screen_areas.h"

namespace platform {
class NavMeshAgent;
}

// A click on the ground sends the character there along the navigation mesh; clicks on the
// camera panel in the bottom-left corner are left alone.
class ARPGPlayerNavMove : public PointAndGoBase {
    REALM_BEHAVIOUR(ARPGPlayerNavMove)
public:
    float acceleration = 30;
    hero::ScreenArea guiRect{10, 170, 240, 160};
    bool guiRectYFromBottom = true;

    ARPGPlayerNavMove() { rotationSpeed = 300; }

    void onStart() override;
    void onFrame() override;

private:
    platform::NavMeshAgent* agent() const;
};
