/*
 * Turns an obstacle's local box into the world-space box the builder cuts out.
 */
#include "platform/navigation/nav_obstacle.h"

#include <cmath>

namespace platform {

NavBox NavObstacle::box() const {
    const Transform& t = transform();
    Vec3 s = Vec3::scale(size, t.lossyScale());
    // A mirroring scale must not give negative extents: size 2 scaled by -3 gives a half extent of
    // 3.
    return {t.transformPoint(center), Vec3{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)} * 0.5f,
            t.rotation()};
}

REALM_DESCRIBE(NavObstacle) {
    type.field("size", &NavObstacle::size).field("center", &NavObstacle::center);
}

}  // namespace platform
