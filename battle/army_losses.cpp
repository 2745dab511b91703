#include "battle/army_losses.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace battle {

namespace {
// Healing below this much injury heals the rest at once.
constexpr int kSmallInjury = 150;
}  // namespace

REALM_DESCRIBE(ArmyLosses) {
    type.field("Losses", &ArmyLosses::Losses).field("King", &ArmyLosses::King);
    type.operation("ArmyInjury", &ArmyLosses::ArmyInjury)
        .operation("ArmyReheal", &ArmyLosses::ArmyReheal)
        .operation("ZeroInjury", &ArmyLosses::ZeroInjury);
}

void ArmyLosses::store() {
    engine().store().writeInt(state::keys::Losses, Losses);
}

void ArmyLosses::onStart() {
    Losses = engine().store().readInt(state::keys::Losses, 0);
    Kingdoom* kingdom = engine().findFirst<Kingdoom>();
    King = kingdom ? kingdom->object().ref() : platform::ObjectRef();
    if (kingdom)
        kingdom->ArmyInjur(Losses);
    // A kingdom that has fought no battle has lost nothing; stored, the battle's budget agrees
    // with the army the map shows ready (the placement reads a missing value as 100).
    if (kingdom && engine().store().readInt(state::keys::Losses, -1) < 0)
        store();
}

void ArmyLosses::ArmyInjury(int value) {
    Losses = state::saturatingAdd(Losses, value);
    store();
}

void ArmyLosses::ArmyReheal(int value) {
    // With 400 lost, healing 300 leaves 100, which is below 150 and so becomes 0; healing 200
    // leaves 200.
    if (Losses >= kSmallInjury) {
        Losses = state::saturatingSub(Losses, value);
        if (Losses < kSmallInjury)
            Losses = 0;
    } else {
        Losses = 0;
    }
    store();
}

void ArmyLosses::ZeroInjury() {
    Losses = 0;
    store();
}

}  // namespace battle
