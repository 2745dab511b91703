#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// A map object that strikes when the hero comes near: it plays its "Attack" state.
class Attack : public platform::Behaviour {
    REALM_BEHAVIOUR(Attack)
public:
    platform::ObjectRef myAnimationComponent;  // the object whose animator plays, taken on contact

    void onTriggerEnter(const platform::Collision& other) override;
};

}  // namespace battle
