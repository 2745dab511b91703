#pragma once

#include "platform/core/behaviour.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace platform {

// Cuts its object's box out of the walkable ground: a box of `size` centred on `center`, both
// in the object's local space. Read when the scene loads (and on NavigationSystem::rebuild).
class NavObstacle : public Behaviour {
    REALM_BEHAVIOUR(NavObstacle)
public:
    Vec3 size{1, 1, 1};
    Vec3 center;

    NavBox box() const;
};

}  // namespace platform
