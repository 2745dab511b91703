#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// The battle standard before an enemy camp: the hero who rides up to it gets the point panel
// for the camp's battle, as at an enemy point; riding away closes it. The camp hides the
// standard while its strike is out, and with it the way to the battle. The panel's note names
// the point whose village, founded there, breaks the camp up.
class CampBattle : public platform::Behaviour {
    REALM_BEHAVIOUR(CampBattle)
public:
    int Level = 0;                        // the battle level of the camp
    int EnemyTip = 0;                     // the kind of its army (0 ... 4)
    float ArmySize = 0;                   // shown on the panel
    platform::ObjectRef EndedBy;          // the territory point beside the camp
    platform::Ref<platform::Label> Note;  // the point panel's line on how the camp ends

    // "Found a village at Cinderhall, beside this camp: the camp breaks up and its strikes end."
    static std::string noteFor(const std::string& pointName);

    void onTriggerEnter(const platform::Collision& other) override;
    void onTriggerLeave(const platform::Collision& other) override;
    void onDisabled() override;

private:
    void hideNote();
};
