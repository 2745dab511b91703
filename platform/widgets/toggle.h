#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/control.h"

namespace platform {

// An on/off switch: a click flips it. Its graphic (a child, such as a check mark) shows only
// while it is on.
class Toggle : public Control {
public:
    bool isOn = false;
    std::string graphic;  // path of the child object below this one that shows the "on" state

    void addValueListener(std::function<void(bool)> listener);
    // Changes the state and tells the listeners when it differs.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }

    bool click() override;

private:
    std::vector<std::function<void(bool)>> valueListeners_;
};

}  // namespace platform
