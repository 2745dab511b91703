#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// Creates its template where it stands the first time the "BuildPlace" region reaches it, and
// removes itself.
class PrefabSpawner : public platform::Behaviour {
    REALM_BEHAVIOUR(PrefabSpawner)
public:
    platform::TemplateRef PrefabForSpawn;

    void onTriggerEnter(const platform::Collision& other) override;

private:
    bool spawned_ = false;
};
