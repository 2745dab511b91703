#pragma once

#include <vector>

#include "platform/core/behaviour.h"

// Moves its object along a route of world points at a steady pace, facing the way it goes:
// supply carriers and marching columns on the map's roads.
class RoadWalker : public platform::Behaviour {
    REALM_BEHAVIOUR(RoadWalker)
public:
    std::vector<platform::Vec3> Route;
    float Speed = 3;
    // At the last point the object is removed (it has reached where it was going).
    bool RemoveAtEnd = true;

    int nextPoint = 0;  // index of the point it walks towards

    void onStart() override;
    void onFrame() override;
};
