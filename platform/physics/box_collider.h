/*
 * A box-shaped collider whose shape is built from the current fields on each call.
 */
#pragma once

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Collider {
    REALM_BEHAVIOUR(BoxCollider)
public:
    Vec3 size{1, 1, 1};
    Vec3 center;

    ColliderShape shape() const override { return BoxShape{size, center}; }
};

}  // namespace platform
