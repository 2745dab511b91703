#pragma once

#include "platform/physics/collider.h"

namespace platform {

// Upright along the object's Y; `height` is the whole height, caps included.
class CapsuleCollider : public Collider {
    REALM_BEHAVIOUR(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    Vec3 center;

    ColliderShape shape() const override { return CapsuleShape{radius, height, center}; }
};

}  // namespace platform
