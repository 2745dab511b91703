#pragma once

#include "controls/point_and_go_base.h"

// The touch hero for scenes whose interface is made of widgets: a finger that comes down on a
// widget belongs to the interface until every finger is lifted.
class MobileARPGPlayerMoveNEW : public PointAndGoBase {
    REALM_BEHAVIOUR(MobileARPGPlayerMoveNEW)
public:
    float minMultiInputTouchWaitTime = 0.8f;
    float lastMultiInputTouch = 0;
    bool overUI = false;

    void onStart() override;
    void onFrame() override;

private:
    void readTouches();
};
