#pragma once

#include <string>

#include "battle/reuse_pool.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

namespace battle {

// A projectile: it sticks into the first unit of the other side or the battle ground that its
// trigger meets, leaves its hit effect and goes; it passes its own side. It deals no damage.
class Arrow : public platform::Behaviour, public Reusable {
    REALM_BEHAVIOUR(Arrow)
public:
    platform::ObjectRef arrowOwner;
    platform::TemplateRef effect;
    std::string archerTag;

    // The shooter; its side is read now, so the shot keeps it after the shooter falls.
    void setOwner(platform::Object& owner);

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
    void startOver() override;

private:
    void fly();

    bool hit_ = false;
    bool kinematicBody_ = false;
};

}  // namespace battle
