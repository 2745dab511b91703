#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

class KingdoomPoint;

// Keeps the point panel's spy and sabotage controls honest: while one cannot act (too little
// mana or coins, or the battle already at its lowest level) it is greyed out and the reason
// stands beside it, so a paid action never ends in a refused attack.
class PointActions : public platform::Behaviour {
    REALM_BEHAVIOUR(PointActions)
public:
    platform::ObjectRef SpyButton, SabotageButton;
    platform::Ref<platform::Label> ReasonText;
    int SpyPrice = 100;
    int SpyMana = 20;
    int SabotagePrice = 150;

    // Why a spy cannot act now, or "" when it can; the same for sabotage.
    std::string spyBlocked() const;
    std::string sabotageBlocked() const;

    void onFrame() override;

private:
    std::string lowestLevelReason() const;
};
