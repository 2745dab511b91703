// The kingdom's paid actions and presentation controls: healing the injured army, refilling
// mana, tributes and bought time, and the short camera and sound effects.
#include <string>

#include "battle/army_losses.h"
#include "enemies/enemy_kingdooms_diplomancy.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/store/stored_values.h"
#include "state/change_feed.h"
#include "state/kingdoom.h"
#include "state/number_text.h"
#include "state/saturating.h"
#include "state/scene_search.h"
#include "state/stored_keys.h"

namespace {

using platform::refOf;
using platform::setActive;
namespace keys = state::keys;

// Used for showing a change at once; Kingdoom::onFrame sets these labels again from the stored
// values.
void show(const platform::Ref<platform::Label>& label, int value) {
    if (platform::Label* l = label.get())
        l->text = state::numberText(value, false);
}

}  // namespace

// The routine name must be one registered for Kingdoom, since heal passes it to startRoutine.
struct Kingdoom::Cure {
    int price;
    int amount;  // injury healed a cycle
    int losses;  // stored battle losses healed a cycle
    const char* routine;
};

namespace {
const Kingdoom::Cure& cureA() {
    // Static because cureCycle holds a reference to it across its wait; a local object would be
    // gone by the time the routine resumes.
    static const Kingdoom::Cure cure{Kingdoom::kHealPriceA, Kingdoom::kHealAmountA,
                                     Kingdoom::kHealLossesA, "HealA"};
    return cure;
}
const Kingdoom::Cure& cureB() {
    static const Kingdoom::Cure cure{Kingdoom::kHealPriceB, Kingdoom::kHealAmountB,
                                     Kingdoom::kHealLossesB, "HealB"};
    return cure;
}
}  // namespace

void Kingdoom::NoInjur(int) {
    state::reportChange(engine(), state::Figure::Injury, -ArmyInjury, heroPlace(), "healed");
    ArmyInjury = 0;
    show(InjuryText, ArmyInjury);
    engine().store().writeInt(keys::ArmyInjury, ArmyInjury);
    auto* losses = engine().findFirst<battle::ArmyLosses>();
    Losses = refOf(losses);
    if (losses)
        losses->ZeroInjury();
}

void Kingdoom::heal(const Cure& cure) {
    if (Money < cure.price) {
        setActive(HealBar, false);
        setActive(HealActivator, true);
        return;
    }
    if (ArmyInjury < kSmallestInjury) {
        setActive(HealBar, false);
        return;
    }
    auto pay = [this, &cure] {
        Money = state::saturatingSub(Money, cure.price);
        storeMoney();
    };
    if (!payFor("cure of the army", pay)) {
        setActive(HealBar, false);
        return;
    }
    setActive(HealBar, true);
    show(MoneyText, Money);
    state::reportChange(engine(), state::Figure::Coins, -cure.price, heroPlace(), "healers");
    setActive(HealEfekt, true);
    setActive(HealActivator, false);
    startRoutine(cureCycle(cure), cure.routine);
    platform::log::info("kingdom: healing " + std::to_string(cure.amount) + " of the injured " +
                        std::to_string(ArmyInjury) + " for " + std::to_string(cure.price) +
                        " coins; done in 4.5 s");
}

platform::Routine Kingdoom::cureCycle(const Cure& cure) {
    co_await platform::wait(kCureTime);
    auto* losses = engine().findFirst<battle::ArmyLosses>();
    Losses = refOf(losses);
    if (losses)
        losses->ArmyReheal(cure.losses);
    setActive(HealEfekt, false);
    auto& store = engine().store();
    const int before = ArmyInjury;
    if (ArmyInjury >= cure.amount)
        ArmyInjury -= cure.amount;
    // A whole cycle's amount left is a cycle's work and is charged as one; only what is left
    // below it is healed now, so no cycle is ever charged with nothing to heal.
    if (ArmyInjury >= cure.amount) {
        state::reportChange(engine(), state::Figure::Injury, ArmyInjury - before, heroPlace(),
                            "healed");
        show(InjuryText, ArmyInjury);
        store.writeInt(keys::ArmyInjury, ArmyInjury);
        heal(cure);
        co_return;
    }
    ArmyInjury = 0;
    state::reportChange(engine(), state::Figure::Injury, -before, heroPlace(), "healed");
    show(InjuryText, ArmyInjury);
    store.writeInt(keys::ArmyInjury, ArmyInjury);
    // The healed army stays healed at the next load, where the injury is rebuilt from "Losses".
    if (losses)
        losses->ZeroInjury();
    setActive(HealBar, false);
    platform::log::info("kingdom: the army is healed; treasury " + std::to_string(Money));
}

void Kingdoom::HealArmyA() {
    heal(cureA());
}
void Kingdoom::HealArmyB() {
    heal(cureB());
}
// Only the cycle itself; the price is charged in heal.
platform::Routine Kingdoom::HealA() {
    return cureCycle(cureA());
}
platform::Routine Kingdoom::HealB() {
    return cureCycle(cureB());
}

void Kingdoom::ManaReg() {
    startRoutine(ManaRege(), "ManaRege");
    setActive(ManaEfekt, true);
}

platform::Routine Kingdoom::ManaRege() {
    co_await platform::wait(kCureTime);
    state::reportChange(engine(), state::Figure::Mana, ManaMax - Mana, heroPlace(), "mana well");
    Mana = ManaMax;
    show(ManaText, Mana);
    engine().store().writeInt(keys::Mana, Mana);
    setActive(ManaEfekt, false);
    HeroContrM = refOf(state::findByTypeName(engine(), "MobileARPGPlayerMove"));
    state::callOnFirst(engine(), "MobileARPGPlayerMove", "Go");
    platform::log::info("kingdom: mana refilled to " + std::to_string(Mana));
}

bool Kingdoom::buyFromRelations(int price, const char* what, const char* label,
                                void (*effect)(EnemyKingdoomsDiplomancy&)) {
    if (Money < price) {
        notice_.show(NoMoney, false);
        return false;
    }
    auto* relations = engine().findFirst<EnemyKingdoomsDiplomancy>();
    EnKingDip = refOf(relations);
    // The price and the relations it changes land in one commit.
    bool paid = payFor(what, [&] {
        Money = state::saturatingSub(Money, price);
        storeMoney();
        if (relations)
            effect(*relations);
    });
    if (paid)
        state::reportChange(engine(), state::Figure::Coins, -price, heroPlace(), label);
    return paid;
}

void Kingdoom::RebelsTribute(int value) {
    buyFromRelations(value, "tribute to the Rebels", "tribute",
                     [](EnemyKingdoomsDiplomancy& r) { r.DiplomaciTributeRebel(); });
}
void Kingdoom::NortTribute(int value) {
    buyFromRelations(value, "tribute to the North", "tribute",
                     [](EnemyKingdoomsDiplomancy& r) { r.DiplomaciTributeNort(); });
}
void Kingdoom::ElfTribute(int value) {
    buyFromRelations(value, "tribute to the Elves", "tribute",
                     [](EnemyKingdoomsDiplomancy& r) { r.DiplomaciTributeElf(); });
}
void Kingdoom::OrcTribute(int value) {
    buyFromRelations(value, "tribute to the Orcs", "tribute",
                     [](EnemyKingdoomsDiplomancy& r) { r.DiplomaciTributeOrk(); });
}
void Kingdoom::BackTimeInvsion(int value) {
    buyFromRelations(value, "time bought from the invasions", "time bought",
                     [](EnemyKingdoomsDiplomancy& r) {
                         r.PercentTimeBack(30);
                         r.showTimeBought();
                     });
}

void Kingdoom::MainCamOff() {
    startRoutine(CamOffEffekt(), "CamOffEffekt");
    setActive(TeleportEfekt, true);
}

platform::Routine Kingdoom::CamOffEffekt() {
    co_await platform::wait(kCameraCutDelay);
    setActive(TeleportEfekt, false);
    // The notice's view is of the force that invaded last; with none on the map, of any army.
    platform::Behaviour* army = state::findLastWithFlag(engine(), "DamageManagerEnemy", "Invading");
    if (!army)
        army = state::findByTypeName(engine(), "DamageManagerEnemy");
    EnemyCam = DmE = refOf(army);
    // Without an enemy army on the map there is nothing to look at: the main camera stays.
    if (!army)
        co_return;
    startRoutine(CamOff(), "CamOff");
    setActive(MainCamera, false);
    platform::callOperation(*army, "LookToEnemyARmy", platform::Argument::none());
}

platform::Routine Kingdoom::CamOff() {
    co_await platform::wait(kCameraCutLength);
    setActive(MainCamera, true);
}

// Borrows the spying effect; stopSound ends it after 2.5 s.
void Kingdoom::PlaySoundUnitUnlock() {
    setActive(SpySaboEfekt, true);
    startRoutine(stopSound(), "stopSound");
}

void Kingdoom::AmuletBuild() {
    setActive(AmuletEfekt, true);
    startRoutine(stopSound(), "stopSound");
}
