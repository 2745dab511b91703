#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/widgets/control.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum; also a plain bar (make it not interactable). Its fill
// (a child object) is stretched along the direction to the value's share of the range, and a
// press or drag on an interactable slider moves the value to the pointer.
class Slider : public Control {
    REALM_BEHAVIOUR(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;  // read through current(): content may set it out of range
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    ObjectRef fill;  // the object below this one that shows the filled part ("./Fill")
    // Called as written whenever the value changes; read the value in the called operation.
    std::vector<ControlBinding> onValueChanged;

    // The value clamped to the range (and rounded with wholeNumbers).
    float current() const { return constrain(value); }
    // 0 at the minimum .. 1 at the maximum.
    float normalizedValue() const;
    // Sets the value (clamped, rounded) and tells the listeners when it changed.
    void setValue(float v);
    void setValueWithoutNotify(float v) { value = constrain(v); }
    void setNormalizedValue(float t);
    void addValueListener(std::function<void(float)> listener);

    // The fill's anchors (min, max) for the current value.
    std::pair<Vec2, Vec2> fillAnchors() const;
    // The normalised value a pointer at `point` on `rect` stands for.
    float normalizedAt(const ScreenRect& rect, Vec2 point) const;

    void pointerPressed(const ScreenRect& rect, Vec2 point) override;
    void pointerDragged(const ScreenRect& rect, Vec2 point) override;

private:
    float constrain(float v) const;
    std::vector<std::function<void(float)>> valueListeners_;
};

}  // namespace platform
