#pragma once

#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"

namespace battle {

struct LevelData;
class CharacterPlacement;

// Spawns the current level's enemy formation around its own position, one unit after another,
// frozen until the battle starts.
class EnemyArmy : public platform::Behaviour {
    REALM_BEHAVIOUR(EnemyArmy)
public:
    std::shared_ptr<LevelData> levelData;
    std::vector<platform::ObjectRef> spawnedEnemies;
    platform::Ref<CharacterPlacement> characterPlacement;

    platform::Routine spawnEnemies(int levelIndex);
    void spawnNew(platform::Vec3 position, const platform::TemplateRef& unit);
    void startEnemies();

    // Spacing of the formation's cells.
    static constexpr float kCellSpacing = 2;

    void onStart() override;
};

// The stored "level", with a value below 0 (a damaged store) read as the first level.
int storedLevel(platform::Engine& engine);

}  // namespace battle
