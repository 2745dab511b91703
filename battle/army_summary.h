#pragma once

#include "battle/level_data.h"

namespace battle {

// What a level's formation is, as the map describes it before the battle: how many units and
// which army kind the most of them belong to (0 North, 1 undead, 2 orcs, 3 elves, 4 Rebels;
// -1 when no unit's name tells).
struct ArmySummary {
    int size = 0;
    int kind = -1;
};

ArmySummary summarizeArmy(const EnemyArmyLevel& level);

}  // namespace battle
