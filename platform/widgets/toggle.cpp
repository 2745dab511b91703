#include "platform/widgets/toggle.h"

namespace platform {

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
