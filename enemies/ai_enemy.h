#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// Three enemy power figures that controls of the map raise and lower, with no limit either
// way. Each change is stored and shown; nothing reads the stored copies back.
class AIEnemy : public platform::Behaviour {
    REALM_BEHAVIOUR(AIEnemy)
public:
    float NorthPower = 0;
    platform::Ref<platform::Label> NorthPowerText;
    float ElfPower = 0;
    platform::Ref<platform::Label> ElfPowerText;
    float OrcPower = 0;
    platform::Ref<platform::Label> OrcPowerText;

    void AddPointNorth();
    void AddPointElf();
    void AddPointOrc();
    void LessPointNorth();
    void LessPointElf();
    void LessPointOrc();
};
