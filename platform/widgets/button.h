#pragma once

#include <functional>
#include <vector>

#include "platform/widgets/control.h"

namespace platform {

// Calls its click listeners, in the order they were added, when clicked while interactable.
class Button : public Control {
public:
    void addClickListener(std::function<void()> listener);
    void removeAllClickListeners() { clickListeners_.clear(); }
    size_t clickListenerCount() const { return clickListeners_.size(); }

    bool click() override;

private:
    std::vector<std::function<void()>> clickListeners_;
};

}  // namespace platform
