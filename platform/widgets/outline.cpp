/*
 * Works out where an outline's extra copies go, in pixels around the original.
 */
#include "platform/widgets/outline.h"

namespace platform {

REALM_DESCRIBE(Outline) {
    type.field("effectColor", &Outline::effectColor)
        .field("effectDistance", &Outline::effectDistance)
        .field("eightDirections", &Outline::eightDirections);
}

std::vector<Vec2> Outline::offsets(float scale) const {
    float dx = effectDistance.x * scale, dy = effectDistance.y * scale;
    // Both signs of both distances occur, so the sign of effectDistance does not matter: {1, -1}
    // at scale 2 gives the corners at 2 and -2.
    std::vector<Vec2> result{{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
    if (eightDirections) {
        result.insert(result.end(), {{dx, 0}, {-dx, 0}, {0, dy}, {0, -dy}});
    }
    return result;
}

}  // namespace platform
