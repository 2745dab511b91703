#include "hero/magic.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/change_feed.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(Magic) {
    type.field("Mana", &Magic::Mana)
        .field("Kingdom", &Magic::Kingdom)
        .field("Spell", &Magic::Spell);
    type.operation("AddMana", &Magic::AddMana).operation("LostMana", &Magic::LostMana);
}

void Magic::onStart() {
    platform::StoredValues& store = engine().store();
    Kingdom = store.readInt(state::keys::Kingdom, Kingdom);
    Spell = store.readInt(state::keys::Spell, 0);
}

void Magic::change(int amount) {
    // From the stored mana, not a total of our own: mana is spent and refilled elsewhere too.
    platform::StoredValues& store = engine().store();
    const int before = store.readInt(state::keys::Mana, Mana);
    Mana = state::saturatingAdd(before, amount);
    // A gift stops at the ceiling, else the well's refill to the ceiling would take mana away;
    // mana already above it (set by other means) is not lowered.
    const int ceiling = store.readInt(state::keys::ManaMax, kDefaultCeiling);
    if (amount > 0 && Mana > ceiling)
        Mana = std::max(before, ceiling);
    store.writeInt(state::keys::Mana, Mana);
    state::reportChange(engine(), state::Figure::Mana, amount, transform().position());
}

void Magic::AddMana() {
    change(kAmount);
}

void Magic::LostMana() {
    change(-kAmount);
}
