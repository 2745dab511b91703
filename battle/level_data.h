#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/content_library.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Engine;
}

namespace battle {

// One battle: the enemy formation (G x G entries, row by row; an empty entry is an empty cell)
// and the scene it is fought in.
struct EnemyArmyLevel {
    int gridSize = 0;
    std::vector<platform::TemplateRef> units;
    int playerCoins = 0;
    std::string scene;

    // Entry k of `units` stands in formation cell (k / G, k % G).
    struct Cell {
        int x = 0, z = 0, index = 0;
    };
    std::vector<Cell> cells() const;
    // The entry of cell index k, or an empty reference past the end of a short list.
    const platform::TemplateRef& unitAt(int index) const;

    static void describe(platform::RecordBuilder<EnemyArmyLevel>& r);
};

// One kind of troop the player can place; the list lives on the placement behaviour.
struct Troop {
    platform::TemplateRef deployableTroops;
    int troopCosts = 0;
    platform::SpriteRef buttonImage;
    int unlocked = 0;
    int Gold = 0;
    std::string Name;
    std::string Info;
    platform::SpriteRef Image;
    platform::ObjectRef button;

    static void describe(platform::RecordBuilder<Troop>& r);
};

// The level list and the placement grid's settings: content/resources/"Level data.json".
struct LevelData {
    std::vector<EnemyArmyLevel> levels;
    int armyToEdit = 0;
    std::vector<platform::SpriteRef> customEnemyImages;
    bool customImages = false;
    float spawnDelay = 0;
    bool grid = false;
    platform::Color buttonHighlight;
    platform::Color tileColor;
    platform::Color invalidPosition;
    platform::Color removeColor;
    platform::Color eraseButtonColor;
    platform::Color selectedPanelColor;
    platform::Color borderColor;
    float demoCharacterAlpha = 0;
    float buttonEffectTime = 0;
    float checkRange = 0;
    int rotationStep = 0;
    int placeRange = 0;
    int gridSize = 0;
    std::string snappingKey;
    bool spreadUnits = false;

    int levelCount() const { return static_cast<int>(levels.size()); }
    // "Level 3 - Green valley" for index 2.
    std::string label(int index) const;

    static void describe(platform::RecordBuilder<LevelData>& r);
};

inline constexpr const char* kLevelDataName = "Level data";

// The level list shared by every behaviour of one engine run, read on first use. Null, with an
// error in the log naming the file, when it is missing or cannot be read; the behaviours that
// need it then do nothing.
std::shared_ptr<LevelData> loadLevelData(platform::Engine& engine);

// Faults of a level list that read well as a file: levels that name no scene, negative sizes.
// Formations with fewer or more entries than G x G go to `warnings`.
std::vector<std::string> levelDataFaults(platform::Engine& engine, const LevelData& data,
                                         std::vector<std::string>* warnings);

}  // namespace battle
