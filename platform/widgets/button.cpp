#include "platform/widgets/button.h"

#include "platform/core/object.h"

namespace platform {

REALM_DESCRIBE(Button) {
    describeControl(type);
    type.field("onClick", &Button::onClick);
}

void Button::addClickListener(std::function<void()> listener) {
    if (listener) {
        clickListeners_.push_back(std::move(listener));
    }
}

bool Button::click() {
    if (!interactable) {
        return false;
    }
    invokeAll(onClick);
    // A listener may add or remove listeners; this click calls those there when it began.
    auto listeners = clickListeners_;
    for (auto& listener : listeners) {
        listener();
    }
    return true;
}

void setInteractable(const ObjectRef& control, bool on) {
    if (Object* o = control.get())
        if (auto* button = o->getComponent<Button>())
            button->setInteractable(on);
}

}  // namespace platform
