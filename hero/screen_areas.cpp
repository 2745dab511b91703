/*
 * Tests whether a touch falls on one of the interface's rectangles. isTouchInGUI walks the list
 * and stops at the first area that isTouchHovering accepts; with no areas the answer is false.
 */
#include "hero/screen_areas.h"

namespace hero {

bool isTouchHovering(platform::Vec2 touch, const ScreenArea& area, bool fromRight, bool fromBottom,
                     platform::Vec2 screen, float scale) {
    // Interface areas are laid out from the top left; touches come from the bottom left.
    platform::Vec2 point{touch.x, screen.y - touch.y};
    // On a 960-wide screen with scale 0.5, x 300 from the right and width 200 span 810 up to 910.
    float left = fromRight ? screen.x - area.x * scale : area.x * scale;
    float top = fromBottom ? screen.y - area.y * scale : area.y * scale;
    return point.x >= left && point.x < left + area.width * scale && point.y >= top &&
           point.y < top + area.height * scale;
}

bool isTouchInGUI(platform::Vec2 touch, const std::vector<ScreenArea>& areas,
                  const std::vector<Flag>& fromRight, const std::vector<Flag>& fromBottom,
                  platform::Vec2 screen, float scale) {
    for (size_t i = 0; i < areas.size(); ++i) {
        // An area without a flag counts from the left and the top.
        bool right = i < fromRight.size() && fromRight[i].value;
        bool bottom = i < fromBottom.size() && fromBottom[i].value;
        if (isTouchHovering(touch, areas[i], right, bottom, screen, scale))
            return true;
    }
    return false;
}

}  // namespace hero
