// The kingdom's paid actions and presentation controls: healing the injured army, refilling
// mana, tributes and bought time, and the short camera and sound effects.
#include <string>

#include "battle/army_losses.h"
#include "enemies/enemy_kingdooms_diplomancy.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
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

void show(const platform::Ref<platform::Label>& label, int value) {
    if (platform::Label* l = label.get())
        l->text = state::numberText(value, false);
}

}  // namespace

struct Kingdoom::Cure {
    int price;
    int amount;  // injury healed a cycle
    int losses;  // stored battle losses healed a cycle
    const char* routine;
};

namespace {
const Kingdoom::Cure& cureA() {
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
    setActive(HealBar, true);
    const int before = Money;
    Money = state::saturatingSub(Money, cure.price);
    show(MoneyText, Money);
    storeMoney();
    state::reportChange(engine(), state::Figure::Coins, Money - before, heroPlace(), "healers");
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
    // Only an injury still above one cycle's amount is worth another paid cycle; whatever is
    // left below it is healed now, so no cycle is ever charged with nothing to heal.
    if (ArmyInjury > cure.amount) {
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

EnemyKingdoomsDiplomancy* Kingdoom::relationsIfPaid(int price, const char* what) {
    if (Money < price) {
        setActive(NoMoney, true);
        return nullptr;
    }
    const int before = Money;
    Money = state::saturatingSub(Money, price);
    storeMoney();
    state::reportChange(engine(), state::Figure::Coins, Money - before, heroPlace(), what);
    auto* relations = engine().findFirst<EnemyKingdoomsDiplomancy>();
    EnKingDip = refOf(relations);
    return relations;
}

void Kingdoom::RebelsTribute(int value) {
    if (auto* relations = relationsIfPaid(value, "tribute"))
        relations->DiplomaciTributeRebel();
}
void Kingdoom::NortTribute(int value) {
    if (auto* relations = relationsIfPaid(value, "tribute"))
        relations->DiplomaciTributeNort();
}
void Kingdoom::ElfTribute(int value) {
    if (auto* relations = relationsIfPaid(value, "tribute"))
        relations->DiplomaciTributeElf();
}
void Kingdoom::OrcTribute(int value) {
    if (auto* relations = relationsIfPaid(value, "tribute"))
        relations->DiplomaciTributeOrk();
}
void Kingdoom::BackTimeInvsion(int value) {
    if (auto* relations = relationsIfPaid(value, "time bought")) {
        relations->PercentTimeBack(30);
        relations->showTimeBought();
    }
}

void Kingdoom::MainCamOff() {
    startRoutine(CamOffEffekt(), "CamOffEffekt");
    setActive(TeleportEfekt, true);
}

platform::Routine Kingdoom::CamOffEffekt() {
    co_await platform::wait(kCameraCutDelay);
    setActive(TeleportEfekt, false);
    platform::Behaviour* army = state::findByTypeName(engine(), "DamageManagerEnemy");
    EnemyCam = DmE = refOf(army);
    // Without an enemy army on the map there is nothing to look at: the main camera stays.
    if (!army)
        co_return;
    startRoutine(CamOff(), "CamOff");
    setActive(MainCamera, false);
    state::callOnFirst(engine(), "DamageManagerEnemy", "LookToEnemyARmy");
}

platform::Routine Kingdoom::CamOff() {
    co_await platform::wait(kCameraCutLength);
    setActive(MainCamera, true);
}

void Kingdoom::PlaySoundUnitUnlock() {
    setActive(SpySaboEfekt, true);
    startRoutine(stopSound(), "stopSound");
}

void Kingdoom::AmuletBuild() {
    setActive(AmuletEfekt, true);
    startRoutine(stopSound(), "stopSound");
}
