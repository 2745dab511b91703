#pragma once

#include "platform/core/behaviour.h"

// Whether a place of the map is taken: a control occupies it, something tagged "Finish" coming
// in frees it. One stored key serves every place.
class PlaceOccupiter : public platform::Behaviour {
    REALM_BEHAVIOUR(PlaceOccupiter)
public:
    int Team = 0;
    platform::ObjectRef PointSeeder;  // kept for content that sets it; nothing uses it

    void OccupPlace();

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
};
