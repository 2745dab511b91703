#pragma once

#include "platform/core/behaviour.h"

// Shows its object only while the "BuildPlace" region around the hero is inside its trigger.
class ObjectSpawner : public platform::Behaviour {
    REALM_BEHAVIOUR(ObjectSpawner)
public:
    platform::ObjectRef PrefabForSpawn;

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
    void onTriggerLeave(const platform::Collision& other) override;
};
