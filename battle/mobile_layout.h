#pragma once

#include <vector>

#include "platform/core/behaviour.h"

namespace battle {

// Switches on the phone controls of a battle scene (the camera joystick among them) when the
// game runs with the mobile layout, before anything else of the scene looks for them: keep it
// on the first object of the scene.
class MobileLayout : public platform::Behaviour {
    REALM_BEHAVIOUR(MobileLayout)
public:
    std::vector<platform::ObjectRef> mobileOnly;
    std::vector<platform::ObjectRef> desktopOnly;
    void onCreated() override;
};

}  // namespace battle
