#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/control_binding.h"
#include "platform/core/input.h"
#include "platform/core/object_ref.h"

namespace platform {

// A phone's back key (Escape on a desktop): it closes what is open on top, one thing a press.
// The shown dialog goes first, then the first shown of `panels`; each closes through its own way
// back (a shown control named in `closeControls`, as a tap on it would), else a dialog through
// its `onOutsidePress`, else a listed panel is hidden. With nothing open it calls `onNothingOpen`.
class BackKey : public Behaviour {
    REALM_BEHAVIOUR(BackKey)
public:
    KeyName key = "Escape";
    // Panels that are not dialogs, the one to close first listed first.
    std::vector<ObjectRef> panels;
    std::vector<std::string> closeControls{"Close", "Back"};
    std::vector<ControlBinding> onNothingOpen;

    // What one press of the key does.
    void Back();

    void onFrame() override;

private:
    // True when it closed something or called onNothingOpen.
    bool back();
    Object* closeControlOf(Object& panel) const;
};

}  // namespace platform
