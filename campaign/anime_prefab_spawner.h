#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// Creates its template where it stands as soon as it is created.
class AnimePrefabSpawner : public platform::Behaviour {
    REALM_BEHAVIOUR(AnimePrefabSpawner)
public:
    platform::TemplateRef EnemyPrefab;

    void onCreated() override;
};
