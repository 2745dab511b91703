/*
 * Flips a switch's state and tells its listeners: click goes through setIsOn, which stops early
 * when nothing would change.
 */
#include "platform/widgets/toggle.h"

namespace platform {

REALM_DESCRIBE(Toggle) {
    describeControl(type);
    type.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged);
    type.operation("SetIsOn", &Toggle::setIsOn);
}

void Toggle::addValueListener(std::function<void(bool)> listener) {
    if (listener) {
        valueListeners_.push_back(std::move(listener));
    }
}

void Toggle::setIsOn(bool on) {
    if (on == isOn) {
        return;
    }
    isOn = on;
    invokeAll(onValueChanged);
    // Runs over a copy, so a listener that adds another one cannot invalidate the loop.
    auto listeners = valueListeners_;
    for (auto& listener : listeners) {
        listener(on);
    }
}

bool Toggle::click() {
    if (!interactable) {
        return false;
    }
    setIsOn(!isOn);
    return true;
}

}  // namespace platform
