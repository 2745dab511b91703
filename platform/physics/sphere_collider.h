/*
 * A collider that builds its sphere shape afresh from radius and center on each call.
 */
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Collider {
    REALM_BEHAVIOUR(SphereCollider)
public:
    float radius = 0.5f;
    Vec3 center;

    ColliderShape shape() const override { return SphereShape{radius, center}; }
};

}  // namespace platform
