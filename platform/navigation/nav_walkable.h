#pragma once

#include "platform/core/behaviour.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace platform {

// Marks its object's ground as walkable: the top face of a box of `size` (a plane when size.y
// is 0) centred on `center`, both in the object's local space, so the object's position,
// rotation and scale place it. Read when the scene loads (and on NavigationSystem::rebuild).
class NavWalkable : public Behaviour {
    REALM_BEHAVIOUR(NavWalkable)
public:
    Vec3 size{10, 0, 10};
    Vec3 center;

    // The walkable face in world space.
    void addTo(NavMeshInput& input) const;
};

}  // namespace platform
