#pragma once

#include "platform/core/behaviour.h"

class KingdoomPoint;

// A mana point of the map: its well shows while the "BuildPlace" region is near, and the hero
// standing in it is offered the mana refill on the point panel.
class PortalSeeder : public platform::Behaviour {
    REALM_BEHAVIOUR(PortalSeeder)
public:
    platform::ObjectRef ObjPrefab;
    platform::ObjectRef Kp;
    platform::ObjectRef MapMarker;  // kept for content that sets it; nothing uses it

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
    void onTriggerLeave(const platform::Collision& other) override;

private:
    KingdoomPoint* panel();
};
