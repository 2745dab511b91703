/*
 * Adds the stored army size to a stored running total. onStart loads the total;
 * LostBattleActivator reads the army size afresh and starts LostArmy, which waits a tenth of a
 * second, adds and saves.
 */
#include "battle/battle_lost.h"

#include "battle/army_losses.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace battle {

REALM_DESCRIBE(BattleLost) {
    type.field("LostBattle", &BattleLost::LostBattle)
        .field("Kingdom", &BattleLost::Kingdom)
        .field("King", &BattleLost::King);
    type.operation("LostBattleActivator", &BattleLost::LostBattleActivator);
    type.routine("LostArmy", &BattleLost::LostArmy);
}

void BattleLost::onStart() {
    LostBattle = engine().store().readInt(state::keys::LostBattle, 0);
    King = platform::refOf(engine().findFirst<Kingdoom>());
}

void BattleLost::LostBattleActivator() {
    // The field's present value is the fallback, so a missing key leaves it unchanged.
    Kingdom = engine().store().readInt(state::keys::Kingdom, Kingdom);
    startRoutine(LostArmy(), "LostArmy");
}

platform::Routine BattleLost::LostArmy() {
    co_await platform::wait(0.1);
    LostBattle = state::saturatingAdd(LostBattle, Kingdom);
    engine().store().writeInt(state::keys::LostBattle, LostBattle);
}

}  // namespace battle
