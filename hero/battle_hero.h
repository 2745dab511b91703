#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/widgets/slider.h"

namespace battle {
class Unit;
}

// The hero beside the player's army in a battle: casts the amulet's three slots on the units
// for a while, paid with the stored mana, and shows the mana on a bar.
class BattleHero : public platform::Behaviour {
    REALM_BEHAVIOUR(BattleHero)
public:
    static constexpr double kSpellTime = 5.5;
    static constexpr float kBarSpeed = 3;  // share of the gap the bar closes per second
    static constexpr float kRaceBonus = 0.1f;

    int Mana = 0;
    platform::Ref<platform::Slider> ManaBar;
    platform::ObjectRef FistButtonOff, SecondButtonOff, ThirdButtonOff;
    platform::ObjectRef FireSpellEffekt, DarkSpellEffekt, BoltSpellEffekt;

    // The slots' values as the amulet stored them, read once when the hero is created.
    int sAMagic = 0, sAMana = 0, sALive = 0, sADmg = 0, sASpec = 0, AeffektDmg = 0,
        AeffektAddDmg = 0, AeffektAddLive = 0, sAMagicF = 0, sAMagicD = 0, sAMagicB = 0;
    int sBMagic = 0, sBMana = 0, sBLive = 0, sBDmg = 0, sBSpec = 0, BeffektDmg = 0,
        BeffektAddDmg = 0, BeffektAddLive = 0, sBMagicF = 0, sBMagicD = 0, sBMagicB = 0;
    int sCMagic = 0, sCMana = 0, sCLive = 0, sCDmg = 0, sCSpec = 0, CeffektDmg = 0,
        CeffektAddDmg = 0, CeffektAddLive = 0, sCMagicF = 0, sCMagicD = 0, sCMagicB = 0;

    void SpellSlotA();
    void SpellSlotB();
    void SpellSlotC();
    void AddMana();
    void AddMana10();
    platform::Routine SlotARunesE();
    platform::Routine SlotBRunesE();
    platform::Routine SlotCRunesE();

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

private:
    // The values of one slot that a cast uses.
    struct Spell {
        int mana, live, dmg, spec, enemyMarker, allyAttackMarker, allyLifeMarker;
        int fire, dark, bolt;
    };
    // What one cast gave, so that its end takes back exactly that from exactly those units.
    struct Given {
        Spell spell{};
        std::vector<platform::Ref<battle::Unit>> allies, markedEnemies;
    };

    Spell spell(int slot) const;
    void cast(int slot);
    platform::Routine castEnds(int slot);
    void give(battle::Unit& unit, const Spell& spell, float sign) const;
    std::vector<battle::Unit*> unitsTagged(const char* tag) const;
    void addMana(int amount);
    void switchOffBoxColliders(const char* tag);
    void showCovers(bool shown);

    Given pending_[3];
};
