#pragma once

#include "battle/archer.h"

namespace battle {

// The archer of a plain map unit (UnitStrategyMap): the same draw, shot and push as a battle
// archer, aimed at the target of the map unit on its own object.
class ArcherStrategMap : public Archer {
    REALM_BEHAVIOUR(ArcherStrategMap)
};

}  // namespace battle
