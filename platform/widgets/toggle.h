#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/widgets/control.h"

namespace platform {

// An on/off switch: a click flips it. Its graphic (a child, such as a check mark) shows only
// while it is on.
class Toggle : public Control {
    REALM_BEHAVIOUR(Toggle)
public:
    bool isOn = false;
    ObjectRef graphic;  // the object below this one that shows the "on" state ("./Checkmark")
    // Called as written whenever the state changes; read isOn in the called operation.
    std::vector<ControlBinding> onValueChanged;

    void addValueListener(std::function<void(bool)> listener);
    // Changes the state and tells the listeners when it differs.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }

    bool click() override;

private:
    std::vector<std::function<void(bool)>> valueListeners_;
};

}  // namespace platform
