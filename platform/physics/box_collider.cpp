/*
 * Registers the box's fields by name; isTrigger is inherited, not declared in BoxCollider.
 */
#include "platform/physics/box_collider.h"

namespace platform {

REALM_DESCRIBE(BoxCollider) {
    type.field("size", &BoxCollider::size)
        .field("center", &BoxCollider::center)
        .field("isTrigger", &BoxCollider::isTrigger);
}

}  // namespace platform
