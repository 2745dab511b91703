#pragma once

#include "platform/core/behaviour.h"

namespace battle {

// The army's accumulated battle losses, kept in the stored "Losses": every player unit that
// dies adds its score; healing takes them off. On the campaign map they become the injury.
class ArmyLosses : public platform::Behaviour {
    REALM_BEHAVIOUR(ArmyLosses)
public:
    int Losses = 0;
    platform::ObjectRef King;  // the object with the campaign's Kingdoom, when there is one

    void ArmyInjury(int value);
    void ArmyReheal(int value);
    void ZeroInjury();

    void onStart() override;

private:
    void store();
};

}  // namespace battle
