/*
 * Picks a control's tint by priority, disabled before pressed before hovered, and supplies default
 * pointer handlers that do nothing and a click that just reports whether input is accepted.
 */
#include "platform/widgets/control.h"

namespace platform {

Color Control::tint() const {
    if (!interactable) {
        return disabledColor;
    }
    if (pressed_) {
        return pressedColor;
    }
    return hovered_ ? highlightedColor : normalColor;
}

void Control::pointerPressed(const ScreenRect&, Vec2) {}

void Control::pointerDragged(const ScreenRect&, Vec2) {}

bool Control::click() {
    return interactable;
}

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace platform
