#pragma once

#include "platform/core/behaviour.h"

// Switches the realm panel between its normal content and the summary of a won campaign.
class WinGameS : public platform::Behaviour {
    REALM_BEHAVIOUR(WinGameS)
public:
    // Shown in the summary: Army, Kingdoom, GameSumary, ButtCloseWin; the others in the normal
    // view. Kingdoom is an object of the panel, not the kingdom.
    platform::ObjectRef Army, Kingdoom, ArmyIn, Profit, NameArmy, GameSumary, ButtClose,
        ButtCloseWin;

    void WinGame();
    void WinGameClose();

private:
    void showSummary(bool summary);
};
