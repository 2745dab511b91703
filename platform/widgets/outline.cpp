#include "platform/widgets/outline.h"

namespace platform {

std::vector<Vec2> Outline::offsets(float scale) const {
    float dx = effectDistance.x * scale, dy = effectDistance.y * scale;
    std::vector<Vec2> result{{dx, dy}, {-dx, dy}, {dx, -dy}, {-dx, -dy}};
    if (eightDirections) {
        result.insert(result.end(), {{dx, 0}, {-dx, 0}, {0, dy}, {0, -dy}});
    }
    return result;
}

}  // namespace platform
