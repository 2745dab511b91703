/*
 * Reads tag and layer through the collision's object; a null object yields an empty tag and layer
 * 0.
 */
#include "platform/core/collision.h"

#include "platform/core/object.h"

namespace platform {

const std::string& Collision::tag() const {
    static const std::string none;
    return object ? object->tag() : none;
}

int Collision::layer() const {
    return object ? object->layer() : 0;
}

}  // namespace platform
