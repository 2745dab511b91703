#pragma once

#include <memory>

#include "battle/level_data.h"
#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// A battle marker of the map: the hero walking in pauses the game and opens its panel, whose
// controls start a battle by level index or close it.
class BattlePoint : public platform::Behaviour {
    REALM_BEHAVIOUR(BattlePoint)
public:
    platform::ObjectRef EnemyObj;
    platform::ObjectRef PointGUI;
    std::shared_ptr<battle::LevelData> levelData;
    // The notice that tells the player why a battle cannot start, and its words.
    platform::ObjectRef LevelRefused;
    platform::Ref<platform::Label> LevelRefusedText;

    static constexpr double kLevelDelay = 0.5;

    void CloseGui();
    void openLevel(int index);

    platform::Routine level(int index);

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
};
