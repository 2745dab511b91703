/*
 * Registers the sphere collider's fields by name, including the isTrigger flag it inherits.
 */
#include "platform/physics/sphere_collider.h"

namespace platform {

REALM_DESCRIBE(SphereCollider) {
    type.field("radius", &SphereCollider::radius)
        .field("center", &SphereCollider::center)
        .field("isTrigger", &SphereCollider::isTrigger);
}

}  // namespace platform
