/*
 * Gives the builder the top face of the component's box, placed in the world by its transform.
 */
#include "platform/navigation/nav_walkable.h"

#include <cmath>

namespace platform {

void NavWalkable::addTo(NavMeshInput& input) const {
    const Transform& t = transform();
    Vec3 s = Vec3::scale(size, t.lossyScale());
    // Keeps a mirrored object's top on its local +Y side, as a negative height would pick the
    // bottom.
    Vec3 scaled{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    NavBox box{t.transformPoint(center), scaled * 0.5f, t.rotation()};
    input.addBoxTop(box);
}

REALM_DESCRIBE(NavWalkable) {
    type.field("size", &NavWalkable::size).field("center", &NavWalkable::center);
}

}  // namespace platform
