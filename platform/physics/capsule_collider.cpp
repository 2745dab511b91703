/*
 * Registers the capsule's fields by name, with isTrigger inherited rather than declared in
 * CapsuleCollider.
 */
#include "platform/physics/capsule_collider.h"

namespace platform {

REALM_DESCRIBE(CapsuleCollider) {
    type.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("center", &CapsuleCollider::center)
        .field("isTrigger", &CapsuleCollider::isTrigger);
}

}  // namespace platform
