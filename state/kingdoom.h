#pragma once

#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "state/refusal_notice.h"

#include <functional>

class EnemyKingdoomsDiplomancy;

// The player's kingdom on the campaign map: treasury, ceiling, income, strength and level, mana
// and the army's injury. Strength, income and ceiling are rebuilt at every load from the points
// the player holds; treasury, mana and injury live in the stored values, which stay the source
// of truth (the fields are read back from the store every frame).
class Kingdoom : public platform::Behaviour {
    REALM_BEHAVIOUR(Kingdoom)
public:
    int Kingdom = 100;
    int LvLKingdom = 0;
    int ArmyInjury = 0;
    int StartMoney = 200;  // kept for content that sets it; no operation reads it
    int Money = 100;
    int MaxMoney = 100;
    int Mana = 0;
    int ManaMax = 100;
    int Taxes = 100;

    platform::Ref<platform::Label> MoneyText, MoneyTextGI, MaxMoneyText, TaxesText, TaxesTextGI,
        ManaText, KingdomText, KingdomTextGI, MaxText, MaxTextGI, InjuryText;
    platform::Ref<platform::Slider> ManaBar;
    // Shown while the treasury holds more than its ceiling, with what the next tax tick cuts.
    platform::ObjectRef OverCeiling;
    // Where the tax tick's figures show: the seat the taxes come to.
    platform::ObjectRef TaxesAt;
    // The panels and notices that take the line's place while they show.
    std::vector<platform::ObjectRef> OverCeilingUnder;
    platform::Ref<platform::Label> OverCeilingText;

    platform::ObjectRef HealBar, HealActivator, HealEfekt, ManaEfekt, SpySaboEfekt, AmuletEfekt,
        TeleportEfekt, StartInfo, MainCamera, NoMoney;

    // Found in the scene at run time; empty while that subsystem's object is not in the scene.
    platform::ObjectRef RunesUnlock, Losses, DmE, EnemyCam, InfoTab, Kp, EnKingDip, HeroContrM;

    // The strength a kingdom needs for each level, in the order they are counted.
    static constexpr int kLevelThresholds[] = {1350, 1450, 1600, 1700, 1800, 1900, 2000, 2100,
                                               2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900,
                                               3000, 3100, 3200, 3300, 3400, 3500};
    // From this threshold on, every level reached also unlocks a rune level.
    static constexpr int kFirstRuneThreshold = 1450;
    static constexpr double kTaxPeriod = 5.0;
    static constexpr double kFirstStartDelay = 3.5;
    static constexpr int kSpyPrice = 100;
    static constexpr int kSpyMana = 20;
    static constexpr double kEffectTime = 2.5;
    // Healing: price, amount healed a cycle and the bound at or below which the rest is healed at
    // once, for the small (A) and the large (B) cure.
    static constexpr int kHealPriceA = 80, kHealAmountA = 150, kHealLossesA = 150;
    static constexpr int kHealPriceB = 500, kHealAmountB = 500, kHealLossesB = 550;
    static constexpr int kSmallestInjury = 10;
    static constexpr double kCureTime = 4.5;
    static constexpr double kCameraCutDelay = 1.9;
    static constexpr double kCameraCutLength = 2.9;
    struct Cure;  // one of the two cures: price, amounts, routine

    void AddTax();
    void AddCoin(int value);
    // AddCoin from a place of the map (a pickup, a carrier): the coins that landed, shown there.
    int takeCoins(int value, std::optional<platform::Vec3> at);
    // "over the ceiling of 250: 200 will be lost at the next tax", or "" within the ceiling.
    static std::string overCeilingLine(int money, int ceiling);
    void LessCoin(int value);
    // LessCoin for something that happened at a place of the map (a border house burned): the
    // loss rises there with its reason and the log says what it cost.
    void loseCoins(int value, std::optional<platform::Vec3> at, const std::string& why);
    // What LessCoin and loseCoins share: the coins taken, shown, stored and reported.
    int charge(int value, std::optional<platform::Vec3> at, std::string_view why, bool& stored);
    void StartCampaing();
    // The stored figures of a new campaign, also written where no kingdom is loaded (the title).
    static void storeNewCampaign(platform::StoredValues& store);
    static constexpr int kNewCampaignMoney = 0;
    static constexpr int kNewCampaignMana = 35;
    void ArmyAdd();
    // The battles' losses become the injured army (called by ArmyLosses at every load).
    void ArmyInjur(int value);
    void Class0();
    void Class1();
    void Class2();
    void Class3();
    void Class4();
    void Class5();
    void Class6();
    void Class7();
    void Class8();
    void KingdoomCastlePlayer();
    void FloatHP();
    // The paid actions at a point and the controls of time and hero that its panel needs.
    void SpyPoint();
    void SabotagePoint(int value);
    void PlayTime();
    void StopTime();
    void PlayerOn();
    void PlayerOff();
    platform::Routine stopSound();
    // The army's injury and its healing, mana, tributes and bought time.
    void NoInjur(int value);
    void HealArmyA();
    void HealArmyB();
    platform::Routine HealA();
    platform::Routine HealB();
    void ManaReg();
    platform::Routine ManaRege();
    void RebelsTribute(int value);
    void NortTribute(int value);
    void ElfTribute(int value);
    void OrcTribute(int value);
    void BackTimeInvsion(int value);
    // A short look at the enemy army on the map, then back to the main camera.
    void MainCamOff();
    platform::Routine CamOffEffekt();
    platform::Routine CamOff();
    void PlaySoundUnitUnlock();
    void AmuletBuild();
    platform::Routine FirstStart();

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

private:
    void addPoint(int strength, int income, int ceiling);
    // The hero's place on the map, where the paid actions' figures show.
    std::optional<platform::Vec3> heroPlace() const;
    // The points report again at every load; only what changes after that is news to a player.
    bool settled_ = false;
    void showMoney();
    bool storeMoney();
    // Runs a paid action's price and what it buys as one group of stored writes; false (with
    // the notice and a log line) when they could not be kept, and then nothing of them is.
    bool payFor(const char* what, const std::function<void()>& priceAndEffect);
    void unlockRune();
    void heal(const Cure& cure);
    platform::Routine cureCycle(const Cure& cure);
    // Charges the price with its effect on the relations (or shows the notice why not); `what`
    // names the payment in the log, `label` beside its floating figure.
    bool buyFromRelations(int price, const char* what, const char* label,
                          void (*effect)(EnemyKingdoomsDiplomancy&));

    state::RefusalNotice notice_;
};
