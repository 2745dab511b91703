#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/control_binding.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"

namespace platform {

// What every pointer-driven widget shares: whether it takes input, the tints its object's image
// shows in each state, and the state the pointer leaves it in.
class Control : public Behaviour {
public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // The tint for the current state; a disabled control shows the disabled tint whatever the
    // pointer does.
    Color tint() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }

    // Pointer events, given the control's rectangle in pixels. The press and drag positions
    // matter to sliders; a click is a press and a release on the same control.
    virtual void pointerPressed(const ScreenRect& rect, Vec2 point);
    virtual void pointerDragged(const ScreenRect& rect, Vec2 point);
    // Acts as a click; false (and nothing happens) when the control is not interactable.
    virtual bool click();

    void setInteractable(bool on) { interactable = on; }
    void setHovered(bool hovered) { hovered_ = hovered; }
    void setPressed(bool pressed) { pressed_ = pressed; }

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

Color multiply(Color a, Color b);

// The fields and operations every control type lists in its description.
template <class T>
void describeControl(TypeBuilder<T>& type) {
    type.field("interactable", &Control::interactable)
        .field("normalColor", &Control::normalColor)
        .field("highlightedColor", &Control::highlightedColor)
        .field("pressedColor", &Control::pressedColor)
        .field("disabledColor", &Control::disabledColor);
    type.operation("SetInteractable", &Control::setInteractable);
}

}  // namespace platform
