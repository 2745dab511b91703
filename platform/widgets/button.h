#pragma once

#include <functional>
#include <vector>

#include "platform/widgets/control.h"

namespace platform {

// Calls its content bindings, then the listeners added from code in the order they were added,
// when clicked while interactable.
class Button : public Control {
    REALM_BEHAVIOUR(Button)
public:
    // Content's handlers, called before the listeners added from code.
    std::vector<ControlBinding> onClick;

    void addClickListener(std::function<void()> listener);
    void removeAllClickListeners() { clickListeners_.clear(); }
    size_t clickListenerCount() const { return clickListeners_.size(); }

    bool click() override;

private:
    std::vector<std::function<void()>> clickListeners_;
};

// Lets the referenced object's button take taps or not; nothing when either is missing.
void setInteractable(const ObjectRef& control, bool on);

}  // namespace platform
