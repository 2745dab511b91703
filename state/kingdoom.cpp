#include "state/kingdoom.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/change_feed.h"
#include "state/number_text.h"
#include "state/saturating.h"
#include "state/scene_search.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(Kingdoom) {
    type.field("Kingdom", &Kingdoom::Kingdom)
        .field("LvLKingdom", &Kingdoom::LvLKingdom)
        .field("ArmyInjury", &Kingdoom::ArmyInjury)
        .field("StartMoney", &Kingdoom::StartMoney)
        .field("Money", &Kingdoom::Money)
        .field("MaxMoney", &Kingdoom::MaxMoney)
        .field("Mana", &Kingdoom::Mana)
        .field("ManaMax", &Kingdoom::ManaMax)
        .field("Taxes", &Kingdoom::Taxes)
        .field("MoneyText", &Kingdoom::MoneyText)
        .field("MoneyTextGI", &Kingdoom::MoneyTextGI)
        .field("MaxMoneyText", &Kingdoom::MaxMoneyText)
        .field("TaxesText", &Kingdoom::TaxesText)
        .field("TaxesTextGI", &Kingdoom::TaxesTextGI)
        .field("ManaText", &Kingdoom::ManaText)
        .field("KingdomText", &Kingdoom::KingdomText)
        .field("KingdomTextGI", &Kingdoom::KingdomTextGI)
        .field("MaxText", &Kingdoom::MaxText)
        .field("MaxTextGI", &Kingdoom::MaxTextGI)
        .field("InjuryText", &Kingdoom::InjuryText)
        .field("ManaBar", &Kingdoom::ManaBar)
        .field("OverCeiling", &Kingdoom::OverCeiling)
        .field("OverCeilingText", &Kingdoom::OverCeilingText)
        .field("TaxesAt", &Kingdoom::TaxesAt)
        .field("OverCeilingUnder", &Kingdoom::OverCeilingUnder)
        .field("HealBar", &Kingdoom::HealBar)
        .field("HealActivator", &Kingdoom::HealActivator)
        .field("HealEfekt", &Kingdoom::HealEfekt)
        .field("ManaEfekt", &Kingdoom::ManaEfekt)
        .field("SpySaboEfekt", &Kingdoom::SpySaboEfekt)
        .field("AmuletEfekt", &Kingdoom::AmuletEfekt)
        .field("TeleportEfekt", &Kingdoom::TeleportEfekt)
        .field("StartInfo", &Kingdoom::StartInfo)
        .field("MainCamera", &Kingdoom::MainCamera)
        .field("NoMoney", &Kingdoom::NoMoney);
    type.operation("AddTax", &Kingdoom::AddTax)
        .operation("AddCoin", &Kingdoom::AddCoin)
        .operation("LessCoin", &Kingdoom::LessCoin)
        .operation("StartCampaing", &Kingdoom::StartCampaing)
        .operation("ArmyAdd", &Kingdoom::ArmyAdd)
        .operation("ArmyInjur", &Kingdoom::ArmyInjur)
        .operation("Class0", &Kingdoom::Class0)
        .operation("Class1", &Kingdoom::Class1)
        .operation("Class2", &Kingdoom::Class2)
        .operation("Class3", &Kingdoom::Class3)
        .operation("Class4", &Kingdoom::Class4)
        .operation("Class5", &Kingdoom::Class5)
        .operation("Class6", &Kingdoom::Class6)
        .operation("Class7", &Kingdoom::Class7)
        .operation("Class8", &Kingdoom::Class8)
        .operation("KingdoomCastlePlayer", &Kingdoom::KingdoomCastlePlayer)
        .operation("FloatHP", &Kingdoom::FloatHP)
        .operation("SpyPoint", &Kingdoom::SpyPoint)
        .operation("SabotagePoint", &Kingdoom::SabotagePoint)
        .operation("PlayTime", &Kingdoom::PlayTime)
        .operation("StopTime", &Kingdoom::StopTime)
        .operation("PlayerOn", &Kingdoom::PlayerOn)
        .operation("PlayerOff", &Kingdoom::PlayerOff)
        .operation("NoInjur", &Kingdoom::NoInjur)
        .operation("HealArmyA", &Kingdoom::HealArmyA)
        .operation("HealArmyB", &Kingdoom::HealArmyB)
        .operation("ManaReg", &Kingdoom::ManaReg)
        .operation("RebelsTribute", &Kingdoom::RebelsTribute)
        .operation("NortTribute", &Kingdoom::NortTribute)
        .operation("ElfTribute", &Kingdoom::ElfTribute)
        .operation("OrcTribute", &Kingdoom::OrcTribute)
        .operation("BackTimeInvsion", &Kingdoom::BackTimeInvsion)
        .operation("MainCamOff", &Kingdoom::MainCamOff)
        .operation("PlaySoundUnitUnlock", &Kingdoom::PlaySoundUnitUnlock)
        .operation("AmuletBuild", &Kingdoom::AmuletBuild);
    type.routine("FirstStart", &Kingdoom::FirstStart)
        .routine("stopSound", &Kingdoom::stopSound)
        .routine("HealA", &Kingdoom::HealA)
        .routine("HealB", &Kingdoom::HealB)
        .routine("ManaRege", &Kingdoom::ManaRege)
        .routine("CamOffEffekt", &Kingdoom::CamOffEffekt)
        .routine("CamOff", &Kingdoom::CamOff);
}

namespace {

using platform::refOf;
using platform::setActive;
using state::Figure;
using state::reportChange;

namespace keys = state::keys;

// A label that is not set is skipped, so a scene may leave out any of the texts.
void show(const platform::Ref<platform::Label>& label, int value, bool trailingBlank) {
    if (platform::Label* l = label.get())
        l->text = state::numberText(value, trailingBlank);
}

}  // namespace

void Kingdoom::onCreated() {
    // The first tick has to come after the points have reported. Until then the ceiling is 0, and
    // AddTax would cut the treasury to 0 and store that.
    repeat("AddTax", kTaxPeriod, kTaxPeriod);
    setActive(HealBar, false);
    setActive(HealActivator, false);
    startRoutine(FirstStart(), "FirstStart");
    // The points the player holds report again at every load, so strength, income and ceiling
    // start from nothing.
    auto& store = engine().store();
    Kingdom = 0;
    Taxes = 0;
    // The zeros go to the store as well, because onFrame reads strength and ceiling back.
    // Otherwise the totals of the previous load could return and the points would be added on top
    // of them.
    store.writeInt(keys::Kingdom, 0);
    MaxMoney = 0;
    show(MaxMoneyText, MaxMoney, false);
    store.writeInt(keys::MaxMoney, 0);
}

void Kingdoom::onStart() {
    // The maximum is set to 100 and stored at every start, so a different stored maximum does not
    // survive a load.
    ManaMax = 100;
    engine().store().writeInt(keys::ManaMax, ManaMax);
    // Builders entering a point's trigger are what make it the player's; their colliders stay
    // off in content until the kingdom is there to hear the points report.
    for (platform::Object* builder : engine().findAllWithTag("Builder")) {
        // The kingdom's own object may carry the tag too; its collider is left as it is.
        if (builder == &object())
            continue;
        if (platform::Behaviour* collider = builder->getComponent("BoxCollider"))
            collider->setEnabled(true);
    }
    RunesUnlock = refOf(state::findByTypeName(engine(), "RuneUnlock"));
    EnKingDip = refOf(state::findByTypeName(engine(), "EnemyKingdoomsDiplomancy"));
    // Same bound as kSmallestInjury: an injury of 9 does not offer healing, 10 does, and heal
    // refuses anything below 10.
    if (ArmyInjury > 9)
        setActive(HealActivator, true);
    // Says where the treasury comes from, so a developer reading a run sees a fresh kingdom.
    auto& stored = engine().store();
    // The smallest int stands for "nothing stored", so that a stored treasury of 0 is still told
    // apart from a missing one.
    constexpr int kMissing = std::numeric_limits<int>::min();
    int treasury = stored.readInt(keys::Money, kMissing);
    platform::log::info("kingdom: treasury " +
                        (treasury == kMissing
                             ? std::to_string(Money) + " (nothing stored yet: a new kingdom)"
                             : std::to_string(treasury) + " from the stored \"Money\"") +
                        ", mana " + std::to_string(stored.readInt(keys::Mana, Mana)));
}

void Kingdoom::onFrame() {
    auto& store = engine().store();
    Money = store.readInt(keys::Money, Money);
    MaxMoney = store.readInt(keys::MaxMoney, MaxMoney);
    Kingdom = store.readInt(keys::Kingdom, Kingdom);
    Mana = store.readInt(keys::Mana, Mana);
    ManaMax = store.readInt(keys::ManaMax, ManaMax);
    ArmyInjury = store.readInt(keys::ArmyInjury, 0);

    if (platform::Slider* bar = ManaBar.get()) {
        float factor = engine().clock().frameTime() * 3.0f;
        bar->setValueWithoutNotify(platform::lerp(bar->value, static_cast<float>(Mana), factor));
    }

    show(MoneyText, Money, true);
    show(MoneyTextGI, Money, true);
    show(MaxMoneyText, MaxMoney, true);
    show(TaxesTextGI, MaxMoney, true);
    show(TaxesText, Taxes, true);
    show(ManaText, Mana, true);
    show(KingdomText, state::saturatingSub(Kingdom, ArmyInjury), true);
    show(KingdomTextGI, state::saturatingSub(Kingdom, ArmyInjury), true);
    show(MaxText, Kingdom, true);
    show(MaxTextGI, Kingdom, true);
    show(InjuryText, ArmyInjury, true);

    std::string over = overCeilingLine(Money, MaxMoney);
    if (platform::Label* line = OverCeilingText.get())
        line->text = over;
    bool showLine = !over.empty();
    for (const platform::ObjectRef& panel : OverCeilingUnder)
        showLine = showLine && !platform::activeInHierarchy(panel);
    if (platform::activeInHierarchy(OverCeiling) != showLine)
        setActive(OverCeiling, showLine);
}

std::string Kingdoom::overCeilingLine(int money, int ceiling) {
    if (money <= ceiling)
        return {};
    return "over the ceiling of " + std::to_string(ceiling) + ": " +
           std::to_string(state::saturatingSub(money, ceiling)) + " will be lost at the next tax";
}

std::optional<platform::Vec3> Kingdoom::heroPlace() const {
    if (const platform::Object* hero = engine().findWithTag("Player"))
        return hero->transform().position();
    return std::nullopt;
}

// Shows a change at once; onFrame writes the same label again from the stored value.
void Kingdoom::showMoney() {
    show(MoneyText, Money, false);
}

bool Kingdoom::storeMoney() {
    return engine().store().writeInt(keys::Money, Money);
}

namespace {
// What a log line says of a value just written: stored, or kept for this session only.
std::string storedOrNot(bool stored, const char* key, int value) {
    return stored ? " (stored \"" + std::string(key) + "\" = " + std::to_string(value) + ")"
                  : " (\"" + std::string(key) +
                        "\" not saved: the stored values cannot be "
                        "written, so this lasts for this session only)";
}
}  // namespace

void Kingdoom::AddTax() {
    bool stored = true;
    const int before = Money;
    int taxed = 0;
    if (Money <= MaxMoney) {
        Money = state::saturatingAdd(Money, Taxes);
        taxed = Money - before;
        showMoney();
        stored = storeMoney();
    }
    int cut = 0;
    if (Money >= MaxMoney) {
        engine().store().writeInt(keys::MaxMoney, MaxMoney);
        cut = Money - MaxMoney;
        Money = MaxMoney;
        showMoney();
        stored = storeMoney();
    }
    // What the tick kept of its taxes, and what it took of coins held above the ceiling.
    std::optional<platform::Vec3> seat;
    if (const platform::Object* at = TaxesAt.get())
        seat = at->transform().position();
    // A tick's taxes come every few seconds and show on the bar's figure; only its cut, coins
    // the player held, rises as a figure.
    if (Money < before)
        reportChange(engine(), Figure::Coins, Money - before, seat, "over the ceiling");
    std::string line = "kingdom: tax tick: ";
    line += taxed > 0 ? "+" + std::to_string(taxed) + " coins in taxes"
                      : "no taxes (the treasury was over its ceiling)";
    if (cut > 0)
        line += "; " + std::to_string(cut) + " over the ceiling of " + std::to_string(MaxMoney) +
                " lost";
    line += "; treasury " + std::to_string(Money) + " of " + std::to_string(MaxMoney) +
            storedOrNot(stored, keys::Money, Money);
    if (Money == MaxMoney)
        line +=
            ". The treasury is full: spend coins, or hold and upgrade more points to raise "
            "the ceiling";
    platform::log::info(line);
}

void Kingdoom::AddCoin(int value) {
    takeCoins(value, std::nullopt);
}

int Kingdoom::takeCoins(int value, std::optional<platform::Vec3> at) {
    // Income is dropped while the treasury is above its ceiling; the callers rely on that.
    if (MaxMoney < Money)
        return 0;
    const int before = Money;
    Money = state::saturatingAdd(Money, value);
    showMoney();
    storeMoney();
    reportChange(engine(), Figure::Coins, Money - before, at);
    return Money - before;
}

int Kingdoom::charge(int value, std::optional<platform::Vec3> at, std::string_view why,
                     bool& stored) {
    const int before = Money;
    Money = state::saturatingSub(Money, value);
    showMoney();
    stored = storeMoney();
    reportChange(engine(), Figure::Coins, Money - before, at, why);
    return before - Money;
}

void Kingdoom::LessCoin(int value) {
    bool stored = true;
    charge(value, std::nullopt, {}, stored);
}

void Kingdoom::loseCoins(int value, std::optional<platform::Vec3> at, const std::string& why) {
    bool stored = true;
    const int lost = charge(value, at, why, stored);
    platform::log::info("kingdom: " + why + ": -" + std::to_string(lost) + " coins, treasury " +
                        std::to_string(Money) + " of " + std::to_string(MaxMoney) +
                        storedOrNot(stored, keys::Money, Money));
}

void Kingdoom::storeNewCampaign(platform::StoredValues& store) {
    store.writeInt(keys::Money, kNewCampaignMoney);
    store.writeInt(keys::MaxMoney, 0);
    store.writeInt(keys::ArmyInjury, 0);
    store.writeInt(keys::Mana, kNewCampaignMana);
    store.writeInt(keys::ManaMax, 100);
    store.writeInt(keys::LvLKingdom, 0);
    // The next map starts the hero at the castle.
    store.writeInt(keys::MapHeroPlaced, 0);
}

// Sets fields and store alike, so the next onFrame reads back the same figures. Strength and
// income are not touched here; onCreated clears them at load.
void Kingdoom::StartCampaing() {
    Money = kNewCampaignMoney;
    showMoney();
    MaxMoney = 0;
    show(MaxMoneyText, MaxMoney, false);
    ArmyInjury = 0;
    show(InjuryText, ArmyInjury, false);
    Mana = kNewCampaignMana;
    show(ManaText, Mana, false);
    ManaMax = 100;
    LvLKingdom = 0;
    storeNewCampaign(engine().store());
    InfoTab = refOf(state::findByTypeName(engine(), "InfoTabS"));
    state::callOnFirst(engine(), "InfoTabS", "RestartGame");
    // The figures in this text are typed in, not taken from the constants, and need changing along
    // with them.
    platform::log::info("kingdom: a new campaign starts: treasury 0, mana 35, injury 0");
}

void Kingdoom::ArmyAdd() {
    const int before = ArmyInjury;
    ArmyInjury = state::saturatingSub(ArmyInjury, 100);
    reportChange(engine(), Figure::Injury, ArmyInjury - before);
    show(InjuryText, ArmyInjury, false);
    engine().store().writeInt(keys::ArmyInjury, ArmyInjury);
}

void Kingdoom::ArmyInjur(int value) {
    ArmyInjury = state::saturatingAdd(ArmyInjury, value);
    show(InjuryText, ArmyInjury, false);
    engine().store().writeInt(keys::ArmyInjury, ArmyInjury);
}

void Kingdoom::addPoint(int strength, int income, int ceiling) {
    MaxMoney = state::saturatingAdd(MaxMoney, ceiling);
    Taxes = state::saturatingAdd(Taxes, income);
    const int before = Kingdom;
    Kingdom = state::saturatingAdd(Kingdom, strength);
    if (settled_)
        reportChange(engine(), Figure::Strength, Kingdom - before, std::nullopt, "new point");
    show(MaxMoneyText, MaxMoney, false);
    auto& store = engine().store();
    store.writeInt(keys::Kingdom, Kingdom);
    store.writeInt(keys::MaxMoney, MaxMoney);
}

// The arguments are strength, income and ceiling. With the castle's 1300 these 100 make 1400,
// enough for the first level at 1350 but not for the second at 1450.
void Kingdoom::Class0() {
    addPoint(100, 10, 150);
}
void Kingdoom::Class1() {
    addPoint(100, 10, 200);
}
void Kingdoom::Class2() {
    addPoint(150, 10, 150);
}
void Kingdoom::Class3() {
    addPoint(150, 13, 250);
}
void Kingdoom::Class4() {
    addPoint(200, 13, 200);
}
void Kingdoom::Class5() {
    addPoint(150, 15, 300);
}
void Kingdoom::Class6() {
    addPoint(200, 15, 250);
}
void Kingdoom::Class7() {
    addPoint(150, 20, 250);
}
void Kingdoom::Class8() {
    addPoint(150, 20, 250);
}

void Kingdoom::KingdoomCastlePlayer() {
    // The castle's bonus goes into the field; on a fresh install, where nothing is stored yet,
    // it is written at once so that no reader of "Money" sees an empty treasury before the
    // first tax tick. On every later load the stored value replaces it at the next frame.
    Money = state::saturatingAdd(Money, 100);
    showMoney();
    // A stored 0 counts as present, as after storeNewCampaign, so the castle's 100 coins are then
    // not written and onFrame puts the 0 back.
    constexpr int kMissing = std::numeric_limits<int>::min();
    if (engine().store().readInt(keys::Money, kMissing) == kMissing)
        storeMoney();
    Kingdom = state::saturatingAdd(Kingdom, 1300);
    Taxes = state::saturatingAdd(Taxes, 40);
    auto& store = engine().store();
    store.writeInt(keys::Kingdom, Kingdom);
    MaxMoney = state::saturatingAdd(MaxMoney, 250);
    show(MaxMoneyText, MaxMoney, false);
    store.writeInt(keys::MaxMoney, MaxMoney);
    // This unlock comes with the castle itself, in addition to those FirstStart gives for levels.
    unlockRune();
}

// Hands over the full strength, without taking off the injury.
void Kingdoom::FloatHP() {
    DmE = refOf(state::findByTypeName(engine(), "DamageManagerEnemy"));
    state::setFieldOnFirst(engine(), "DamageManagerEnemy", "HP", Kingdom);
}

// Looks the object up again on each call, so it does not depend on onStart having filled the
// reference.
void Kingdoom::unlockRune() {
    RunesUnlock = refOf(state::findByTypeName(engine(), "RuneUnlock"));
    state::callOnFirst(engine(), "RuneUnlock", "Unlocke");
}

platform::Routine Kingdoom::FirstStart() {
    co_await platform::wait(kFirstStartDelay);
    settled_ = true;
    if (Kingdom <= kLevelThresholds[0]) {
        setActive(StartInfo, true);
        state::callOnFirst(engine(), "EnemyKingdoomsDiplomancy", "PercentToZero");
    }
    auto& store = engine().store();
    for (int threshold : kLevelThresholds) {
        if (Kingdom < threshold)
            continue;
        ++LvLKingdom;
        store.writeInt(keys::LvLKingdom, LvLKingdom);
        if (threshold >= kFirstRuneThreshold)
            unlockRune();
    }
    // Also when no threshold is reached, so a level stored by a larger kingdom does not linger.
    bool stored = store.writeInt(keys::LvLKingdom, LvLKingdom);
    platform::log::info("kingdom: strength " + std::to_string(Kingdom) + " makes kingdom level " +
                        std::to_string(LvLKingdom) +
                        storedOrNot(stored, keys::LvLKingdom, LvLKingdom));
}

void Kingdoom::SpyPoint() {
    if (Mana < kSpyMana || Money < kSpyPrice)
        return;
    auto paid = [this] {
        Money = state::saturatingSub(Money, kSpyPrice);
        storeMoney();
        Mana = state::saturatingSub(Mana, kSpyMana);
        engine().store().writeInt(keys::Mana, Mana);
    };
    if (!payFor("spy's report", paid))
        return;
    setActive(SpySaboEfekt, true);
    reportChange(engine(), Figure::Coins, -kSpyPrice, heroPlace(), "spies");
    reportChange(engine(), Figure::Mana, -kSpyMana, heroPlace(), "spies");
    startRoutine(stopSound(), "stopSound");
    state::callOnFirst(engine(), "KingdoomPoint", "SpyPoint");
}

void Kingdoom::SabotagePoint(int value) {
    if (Money < value)
        return;
    auto paid = [this, value] {
        Money = state::saturatingSub(Money, value);
        storeMoney();
    };
    if (!payFor("sabotage", paid))
        return;
    setActive(SpySaboEfekt, true);
    reportChange(engine(), Figure::Coins, -value, heroPlace(), "sabotage");
    startRoutine(stopSound(), "stopSound");
    state::callOnFirst(engine(), "KingdoomPoint", "SabotagePoint");
}

bool Kingdoom::payFor(const char* what, const std::function<void()>& priceAndEffect) {
    auto& store = engine().store();
    // Refused before anything shows, where nothing can be kept.
    bool landed = false;
    if (store.keepsWrites()) {
        platform::StoredValues::Group purchase(store, what);
        priceAndEffect();
        landed = purchase.commit();
    }
    if (landed)
        return true;
    // The store holds what was there before; the fields follow it.
    Money = store.readInt(keys::Money, Money);
    Mana = store.readInt(keys::Mana, Mana);
    showMoney();
    notice_.show(NoMoney, true);
    platform::log::error(std::string("kingdom: the ") + what +
                         " was not bought, since the stored values cannot be written; the "
                         "coins are kept. Free some disk space or make the data folder "
                         "writable, then start the game again.");
    return false;
}

// Ends both effects, because spying, sabotage, the unit unlock and the amulet share this one
// routine.
platform::Routine Kingdoom::stopSound() {
    co_await platform::wait(kEffectTime);
    setActive(SpySaboEfekt, false);
    setActive(AmuletEfekt, false);
}

// Goes back to normal speed, whatever the factor was before StopTime.
void Kingdoom::PlayTime() {
    engine().clock().setSpeedFactor(1);
}
void Kingdoom::StopTime() {
    engine().clock().setSpeedFactor(0);
}
// ManaRege sends the same "Go" once its refill is done.
void Kingdoom::PlayerOn() {
    state::callOnFirst(engine(), "MobileARPGPlayerMove", "Go");
}
void Kingdoom::PlayerOff() {
    state::callOnFirst(engine(), "MobileARPGPlayerMove", "Stop");
}
