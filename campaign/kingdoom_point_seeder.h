#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// One territory point of the map: whose it is, its class, its battle and its guard. It builds
// its village model, becomes the player's when a "Builder" enters it, reports its class to the
// kingdom, destroys an enemy kingdom whose seat it is, and opens the point panel for the hero.
// Nothing of it is stored: every load rebuilds it from content and the objects that enter it.
class KingdoomPointSeeder : public platform::Behaviour {
    REALM_BEHAVIOUR(KingdoomPointSeeder)
public:
    int MapLvL = 0;
    int LvLKingdom = 0;
    float Activation = 0;
    float Uprgade = 0;
    int Level = 0;
    int Team = 0;
    float ClassPoint = 0;
    float kingdomPoints = 0;
    float EnemyTip = 0;
    float ArmySize = 0;
    float EnemyMain = 0;
    platform::ObjectRef MapMarker, EnemyPrefab;
    platform::TemplateRef StartVillageEn, StartVillage, EconomicVillage, MilitaryVillage,
        RezistVillage, FarmVillage, ProductVillage, DefEnemyUnit;
    platform::ObjectRef Target, TargetAdd, TargetUnit;
    platform::ObjectRef AllyHranice, LvLOptimal, LvLHigh;
    // The point's number for conquest (unique on the map); -1 keeps it out of it.
    int PointNumber = -1;

    platform::ObjectRef EnKiDip, Kp, KingdomA, InfoTab;

    static constexpr double kBuildDelay = 0.5;
    static constexpr double kLevelDelay = 3.7;
    static constexpr double kReportDelay = 0.5;
    static constexpr double kDestroyDelay = 2.5;
    static constexpr int kPlayerPowerBonus = 500;

    platform::Routine Building();
    platform::Routine LvL();
    platform::Routine SendInfo();
    platform::Routine DestrKingd();

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;
    void onTriggerLeave(const platform::Collision& other) override;

private:
    void createAt(const platform::TemplateRef& model, const platform::ObjectRef& at);
    void reportClass();
    void openPanel();
    // The hero stands in this point's trigger, so its panel is the one on screen.
    bool heroInside_ = false;
};
