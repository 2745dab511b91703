#pragma once

#include "controls/point_and_go_base.h"

// The hero of a desktop: a click on the ground sends it running there, a button held keeps
// steering it, and clicks on the interface are left alone.
class ARPGPlayerMoveNew : public PointAndGoBase {
    REALM_BEHAVIOUR(ARPGPlayerMoveNew)
public:
    void Attack();
    void Magic();

    void onCreated() override;
    void onFrame() override;
};
