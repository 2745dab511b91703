#include "hero/battle_hero.h"

#include <algorithm>

#include "battle/unit.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/change_feed.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace {

// The slot fields in the order of the stored keys' names for slot A: "sAMagic", "sAMana",
// "sALive", "sADmg", "sASpec", "AeffektDmg", "AeffektAddDmg", "AeffektAddLive", "sAMagicF",
// "sAMagicD", "sAMagicB".
constexpr int kSlotValues = 11;
// The column order is shared with keyOf, kSlotNames and the indices in spell, so a value added or
// moved here must be changed in all of them. It is not the order of Amulet::Value: mana is column
// 1 here and 4 there.
int BattleHero::*const kSlots[3][kSlotValues] = {
    {&BattleHero::sAMagic, &BattleHero::sAMana, &BattleHero::sALive, &BattleHero::sADmg,
     &BattleHero::sASpec, &BattleHero::AeffektDmg, &BattleHero::AeffektAddDmg,
     &BattleHero::AeffektAddLive, &BattleHero::sAMagicF, &BattleHero::sAMagicD,
     &BattleHero::sAMagicB},
    {&BattleHero::sBMagic, &BattleHero::sBMana, &BattleHero::sBLive, &BattleHero::sBDmg,
     &BattleHero::sBSpec, &BattleHero::BeffektDmg, &BattleHero::BeffektAddDmg,
     &BattleHero::BeffektAddLive, &BattleHero::sBMagicF, &BattleHero::sBMagicD,
     &BattleHero::sBMagicB},
    {&BattleHero::sCMagic, &BattleHero::sCMana, &BattleHero::sCLive, &BattleHero::sCDmg,
     &BattleHero::sCSpec, &BattleHero::CeffektDmg, &BattleHero::CeffektAddDmg,
     &BattleHero::CeffektAddLive, &BattleHero::sCMagicF, &BattleHero::sCMagicD,
     &BattleHero::sCMagicB}};

// Leads to the keys that Amulet::storeSlot writes: (2, 3) calls slotDmg('C'). Amulet's twelfth
// value, DmgEn, has no column here and is not read.
std::string keyOf(int slot, int value) {
    namespace keys = state::keys;
    using KeyOf = std::string (*)(char);
    static const KeyOf keyOf[kSlotValues] = {
        keys::slotMagic,  keys::slotMana,   keys::slotLive,     keys::slotDmg,
        keys::slotSpec,   keys::effectDmg,  keys::effectAddDmg, keys::effectAddLive,
        keys::slotMagicF, keys::slotMagicD, keys::slotMagicB};
    return keyOf[value](static_cast<char>('A' + slot));
}

const char* const kSlotNames[3][kSlotValues] = {
    {"sAMagic", "sAMana", "sALive", "sADmg", "sASpec", "AeffektDmg", "AeffektAddDmg",
     "AeffektAddLive", "sAMagicF", "sAMagicD", "sAMagicB"},
    {"sBMagic", "sBMana", "sBLive", "sBDmg", "sBSpec", "BeffektDmg", "BeffektAddDmg",
     "BeffektAddLive", "sBMagicF", "sBMagicD", "sBMagicB"},
    {"sCMagic", "sCMana", "sCLive", "sCDmg", "sCSpec", "CeffektDmg", "CeffektAddDmg",
     "CeffektAddLive", "sCMagicF", "sCMagicD", "sCMagicB"}};

// Marker values 1 .. 3 raise a marker; 0 and anything above change none.
bool marks(int markerValue) {
    return markerValue >= 1 && markerValue <= 3;
}

}  // namespace

REALM_DESCRIBE(BattleHero) {
    type.field("Mana", &BattleHero::Mana)
        .field("ManaBar", &BattleHero::ManaBar)
        .field("FistButtonOff", &BattleHero::FistButtonOff)
        .field("SecondButtonOff", &BattleHero::SecondButtonOff)
        .field("ThirdButtonOff", &BattleHero::ThirdButtonOff)
        .field("FireSpellEffekt", &BattleHero::FireSpellEffekt)
        .field("DarkSpellEffekt", &BattleHero::DarkSpellEffekt)
        .field("BoltSpellEffekt", &BattleHero::BoltSpellEffekt);
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 0; v < kSlotValues; ++v)
            type.field(kSlotNames[slot][v], kSlots[slot][v]);
    type.operation("SpellSlotA", &BattleHero::SpellSlotA)
        .operation("SpellSlotB", &BattleHero::SpellSlotB)
        .operation("SpellSlotC", &BattleHero::SpellSlotC)
        .operation("AddMana", &BattleHero::AddMana)
        .operation("AddMana10", &BattleHero::AddMana10);
    // cast starts these by name, so the strings must match its routines array.
    type.routine("SlotARunesE", &BattleHero::SlotARunesE)
        .routine("SlotBRunesE", &BattleHero::SlotBRunesE)
        .routine("SlotCRunesE", &BattleHero::SlotCRunesE);
}

void BattleHero::onCreated() {
    platform::StoredValues& store = engine().store();
    // The present value is the fallback when nothing is stored under the key; the slot values
    // below are read in the same way.
    Mana = store.readInt(state::keys::Mana, Mana);
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 0; v < kSlotValues; ++v)
            this->*kSlots[slot][v] = store.readInt(keyOf(slot, v), this->*kSlots[slot][v]);
    showCovers(false);
    for (const platform::ObjectRef* effect : {&FireSpellEffekt, &DarkSpellEffekt, &BoltSpellEffekt})
        platform::setActive(*effect, false);
}

void BattleHero::onStart() {
    switchOffBoxColliders("Builder");
}

void BattleHero::onFrame() {
    if (platform::Slider* bar = ManaBar.get()) {
        // t is the share of the gap to Mana closed in this frame: with the bar at 40, Mana at 100
        // and t at 0.1 it moves to 46. Without the upper limit of 1 a long frame would carry the
        // bar past Mana.
        const float t = std::clamp(kBarSpeed * engine().clock().frameTime(), 0.0f, 1.0f);
        const float now = bar->current();
        bar->setValueWithoutNotify(now + (static_cast<float>(Mana) - now) * t);
    }
    // Repeated each frame, so a Base that appears or has its collider switched on later is caught
    // as well. Objects tagged Builder are handled once, in onStart.
    switchOffBoxColliders("Base");
}

void BattleHero::switchOffBoxColliders(const char* tag) {
    for (platform::Object* o : engine().findAllWithTag(tag)) {
        // The hero's own collider is left alone even if the hero carries the tag.
        if (o == &object())
            continue;
        if (platform::Behaviour* collider = o->getComponent("BoxCollider"))
            if (collider->enabled())
                collider->setEnabled(false);
    }
}

void BattleHero::showCovers(bool shown) {
    for (const platform::ObjectRef* cover : {&FistButtonOff, &SecondButtonOff, &ThirdButtonOff})
        platform::setActive(*cover, shown);
}

// Index 0, the sAMagic of slot A and its like, is left out. The others fill Spell by position, so
// their order here must follow Spell's.
BattleHero::Spell BattleHero::spell(int slot) const {
    auto v = [&](int value) { return this->*kSlots[slot][value]; };
    return Spell{v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10)};
}

void BattleHero::addMana(int amount) {
    const int before = Mana;
    Mana = state::saturatingAdd(Mana, amount);
    state::reportChange(engine(), state::Figure::Mana, Mana - before, transform().position());
    engine().store().writeInt(state::keys::Mana, Mana);
}

void BattleHero::AddMana() {
    addMana(1);
}
void BattleHero::AddMana10() {
    addMana(10);
}

// Tagged objects without a battle::Unit are left out. The pointers are for immediate use; cast
// keeps platform::Ref for what must last through the wait.
std::vector<battle::Unit*> BattleHero::unitsTagged(const char* tag) const {
    std::vector<battle::Unit*> units;
    for (platform::Object* o : engine().findAllWithTag(tag))
        if (o != &object())
            if (battle::Unit* unit = o->getComponent<battle::Unit>())
                units.push_back(unit);
    return units;
}

// Every change is an addition, so overlapping casts may end in any order: damage 5 and 3 raise a
// unit by 8, and when the first ends 3 remain. A value set or multiplied here could not be taken
// back that way.
void BattleHero::give(battle::Unit& unit, const Spell& s, float sign) const {
    const float dmg = sign * static_cast<float>(s.dmg);
    unit.damageSpearMan += dmg;
    unit.damageFootMan += dmg;
    unit.damageRange += dmg;
    unit.damageCavalery += dmg;
    unit.lives += sign * static_cast<float>(s.live);
    if (marks(s.allyAttackMarker))
        unit.EfektAddDmg += sign;
    if (marks(s.allyLifeMarker))
        unit.EfektAddlive += sign;
    float* raceBonus[] = {&unit.damageHuman, &unit.damageSkeleton, &unit.damageElf,
                          &unit.damageOrc};
    // Codes 1 .. 4 become indices 0 .. 3, so code 2 raises damageSkeleton. Other codes, 0 among
    // them, give no bonus.
    if (s.spec >= 1 && s.spec <= 4)
        *raceBonus[s.spec - 1] += sign * kRaceBonus;
}

void BattleHero::cast(int slot) {
    const Spell s = spell(slot);
    // Mana equal to the cost is enough. With less, the cast ends before anything has changed.
    if (Mana < s.mana)
        return;
    addMana(-s.mana);
    showCovers(true);
    // Checked in this order, so a later element wins over an earlier one.
    const int flags[] = {s.fire, s.dark, s.bolt};
    const platform::ObjectRef* effects[] = {&FireSpellEffekt, &DarkSpellEffekt, &BoltSpellEffekt};
    // Only a flag of exactly 1 counts. With fire and bolt both set, fire is shown first and then
    // hidden when bolt's turn comes; with none set the effects stay as they are.
    for (int e = 0; e < 3; ++e)
        if (flags[e] == 1)
            for (int other = 0; other < 3; ++other)
                platform::setActive(*effects[other], other == e);

    // The record carries its own copy of the spell, so castEnds takes back what was given even if
    // the slot's fields change meanwhile.
    Given given;
    given.spell = s;
    for (battle::Unit* unit : unitsTagged("Knight")) {
        give(*unit, s, 1);
        given.allies.emplace_back(unit);
    }
    if (marks(s.enemyMarker)) {
        for (battle::Unit* unit : unitsTagged("Enemy")) {
            unit->EfektDmg += 1;
            given.markedEnemies.emplace_back(unit);
        }
    }
    // Must be in place before the routine starts, because castEnds takes its record before it
    // waits.
    pending_[slot] = std::move(given);
    const char* routines[] = {"SlotARunesE", "SlotBRunesE", "SlotCRunesE"};
    startRoutine(routines[slot]);
}

void BattleHero::SpellSlotA() {
    cast(0);
}
void BattleHero::SpellSlotB() {
    cast(1);
}
void BattleHero::SpellSlotC() {
    cast(2);
}

platform::Routine BattleHero::castEnds(int slot) {
    // Taken at once: a second cast of the slot keeps its own record.
    Given given = std::move(pending_[slot]);
    // A moved-from record need not be empty, so a fresh one is put in its place.
    pending_[slot] = Given{};
    co_await platform::wait(kSpellTime);
    showCovers(false);
    for (const platform::ObjectRef* effect : {&FireSpellEffekt, &DarkSpellEffekt, &BoltSpellEffekt})
        platform::setActive(*effect, false);
    // Only the units that received this cast give it back; the fallen are gone from the list.
    for (const platform::Ref<battle::Unit>& ref : given.allies)
        if (battle::Unit* unit = ref.get())
            give(*unit, given.spell, -1);
    for (const platform::Ref<battle::Unit>& ref : given.markedEnemies)
        if (battle::Unit* unit = ref.get())
            unit->EfektDmg -= 1;
}

platform::Routine BattleHero::SlotARunesE() {
    return castEnds(0);
}
platform::Routine BattleHero::SlotBRunesE() {
    return castEnds(1);
}
platform::Routine BattleHero::SlotCRunesE() {
    return castEnds(2);
}
