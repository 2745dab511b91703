/*
 * Turns an alignment into fractions of the free space and places blocks with them, relying on the
 * enum's order of three rows of three.
 */
#include "platform/widgets/screen_rect.h"

namespace platform {

float alignmentX(Alignment alignment) {
    // MiddleRight is 5: 5 % 3 = 2 gives 1 here, and 5 / 3 = 1 gives 0.5 in alignmentY.
    return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
}

float alignmentY(Alignment alignment) {
    return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f;
}

Vec2 alignBlock(const ScreenRect& area, Vec2 size, Alignment alignment) {
    return {area.x + (area.width - size.x) * alignmentX(alignment),
            area.y + (area.height - size.y) * alignmentY(alignment)};
}

}  // namespace platform
