/*
 * Keeps a slider's value in range, converts it to and from a 0 to 1 share, and maps pointer
 * positions onto it. A press or drag becomes a share through normalizedAt, then a value through
 * setNormalizedValue, and ends in setValue, which tells the listeners. Reads go through current(),
 * so a raw field out of range still gives a usable value.
 */
#include "platform/widgets/slider.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

bool vertical(SliderDirection d) {
    return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}

}  // namespace

REALM_DESCRIBE(Slider) {
    describeControl(type);
    type.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("direction", &Slider::direction)
        .field("fill", &Slider::fill)
        .field("onValueChanged", &Slider::onValueChanged);
    type.operation("SetValue", &Slider::setValue);
}

float Slider::constrain(float v) const {
    // Sorting the ends lets a range run downwards, with minValue above maxValue.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN cannot be ordered by a clamp, so it becomes the low end, and so do both infinities.
    if (!std::isfinite(v)) {
        v = lo;
    }
    v = clamp(v, lo, hi);
    // Rounding alone could leave the range: with 0.4 to 2.6, a value of 2.6 rounds to 3 and is
    // brought back to 2.
    return wholeNumbers ? clamp(std::round(v), std::ceil(lo), std::floor(hi)) : v;
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    // The signed span keeps 0 at minValue in a downward range too; an empty range gives 0 instead
    // of dividing by zero.
    return span == 0 ? 0.0f : clamp01((current() - minValue) / span);
}

void Slider::setValue(float v) {
    // Compares with the constrained old value, so merely bringing an out-of-range field into range
    // notifies nobody.
    float before = current();
    value = constrain(v);
    if (value != before) {
        invokeAll(onValueChanged);
        // Iterates over a copy, so a listener may add another one during the calls without
        // invalidating the loop.
        auto listeners = valueListeners_;
        for (auto& listener : listeners) {
            listener(value);
        }
    }
}

void Slider::setNormalizedValue(float t) {
    setValue(lerp(minValue, maxValue, clamp01(t)));
}

void Slider::addValueListener(std::function<void(float)> listener) {
    if (listener) {
        valueListeners_.push_back(std::move(listener));
    }
}

std::pair<Vec2, Vec2> Slider::fillAnchors() const {
    float t = normalizedValue();
    Vec2 lo{0, 0}, hi{1, 1};
    float& from = vertical(direction) ? lo.y : lo.x;
    float& to = vertical(direction) ? hi.y : hi.x;
    if (reversed(direction)) {
        // A reversed fill grows from the far end: a share of 0.25 spans 0.75 to 1.
        from = 1 - t;
    } else {
        to = t;
    }
    return {lo, hi};
}

float Slider::normalizedAt(const ScreenRect& rect, Vec2 point) const {
    // A rectangle without extent gives 0 instead of a division by zero.
    float t = vertical(direction) ? (rect.height > 0 ? (point.y - rect.y) / rect.height : 0)
                                  : (rect.width > 0 ? (point.x - rect.x) / rect.width : 0);
    t = clamp01(t);
    return reversed(direction) ? 1 - t : t;
}

void Slider::pointerPressed(const ScreenRect& rect, Vec2 point) {
    // Drags come through here too, so a slider disabled in mid-drag stops moving.
    if (interactable) {
        setNormalizedValue(normalizedAt(rect, point));
    }
}

void Slider::pointerDragged(const ScreenRect& rect, Vec2 point) {
    pointerPressed(rect, point);
}

}  // namespace platform
