#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

namespace battle {

// A building on the campaign map that enemy map units can knock down: it shows a life bar once
// hurt, and half a second after its life falls below 1 it leaves its destruction effect,
// charges the treasury `LessCoin` and is gone.
class UnitMapPoint : public platform::Behaviour {
    REALM_BEHAVIOUR(UnitMapPoint)
public:
    static constexpr double kCollapseDelay = 0.5;

    platform::TemplateRef efefktDmg;
    platform::ObjectRef health, healthbar;
    float startLives = 0;
    float lives = 0;
    int LessCoin = 0;
    int dmgPoint = 0;
    bool dead = false;
    float UnitClass = 0;
    platform::ObjectRef Kingdom;

    platform::Routine die();

    void onStart() override;
    void onPhysicsStep() override;
};

}  // namespace battle
