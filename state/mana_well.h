#pragma once

#include "platform/core/behaviour.h"

// A place on the map that offers mana: its panel (with the refill control) shows while the
// hero stands in its trigger.
class ManaWell : public platform::Behaviour {
    REALM_BEHAVIOUR(ManaWell)
public:
    platform::ObjectRef Panel;

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
    void onTriggerLeave(const platform::Collision& other) override;
};
