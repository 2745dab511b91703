#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"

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
    static constexpr double kManaRefillTime = 4.5;

    void AddTax();
    void AddCoin(int value);
    void LessCoin(int value);
    void StartCampaing();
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
    // Mana refilled to the ceiling 4.5 s later, at a mana point.
    void ManaReg();
    platform::Routine ManaRege();
    platform::Routine stopSound();
    platform::Routine FirstStart();

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

private:
    void addPoint(int strength, int income, int ceiling);
    void showMoney();
    void storeMoney();
    void unlockRune();
};
