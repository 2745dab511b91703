#pragma once

#include <memory>

#include "battle/level_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/widgets/label.h"

// A mission marker of the map. A battle offer (LvL 0) pauses the game and opens its panel when
// the hero walks in; the panel's controls start a battle by level index. An ambush (LvL 1)
// releases an enemy group 5 s after each entry and shows its enemy again 25 s later.
class MissionPoint : public platform::Behaviour {
    REALM_BEHAVIOUR(MissionPoint)
public:
    float LvL = 0;
    platform::TemplateRef SpawnEnemy;
    platform::ObjectRef EnemyObj;
    platform::ObjectRef PointGUI;
    platform::ObjectRef boxCollider;  // kept for content that sets it; nothing uses it
    std::shared_ptr<battle::LevelData> levelData;
    // The notice that tells the player why a battle cannot start, and its words.
    platform::ObjectRef LevelRefused;
    platform::Ref<platform::Label> LevelRefusedText;

    static constexpr double kLevelDelay = 0.5;
    static constexpr double kSpawnDelay = 5;
    static constexpr double kRespawnDelay = 25;

    void Reject();
    void PlayBattle();
    void TimeON();
    void openLevel(int index);

    platform::Routine level(int index);
    platform::Routine SpawnEn();
    platform::Routine Respawn();

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
};
