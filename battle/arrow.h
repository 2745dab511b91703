#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

namespace battle {

// A projectile: it sticks into the first unit of the other side or the battle ground that its
// trigger meets, leaves its hit effect and goes; it passes its own side. It deals no damage.
class Arrow : public platform::Behaviour {
    REALM_BEHAVIOUR(Arrow)
public:
    platform::ObjectRef arrowOwner;
    platform::TemplateRef effect;
    std::string archerTag;

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;

private:
    bool hit_ = false;
};

}  // namespace battle
