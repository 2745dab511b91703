#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// A delayed spawner on the map: what it holds appears after a while, unless something passes
// through its trigger first and scatters it.
class SpawnEnemy : public platform::Behaviour {
    REALM_BEHAVIOUR(SpawnEnemy)
public:
    platform::TemplateRef EnemyRebel;

    static constexpr double kDelay = 5.5;

    platform::Routine Spawn();

    void onCreated() override;
    void onTriggerLeave(const platform::Collision& other) override;
};
