#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/level_data.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/widgets/label.h"

// The one panel controller for the point the hero stands on. A point copies its data in and
// asks for a panel; from here the player attacks, spies, sabotages, leaves, founds a village on
// a point whose battle was won, or picks the next upgrade of an own point.
class KingdoomPoint : public platform::Behaviour {
    REALM_BEHAVIOUR(KingdoomPoint)
public:
    int BattleScene = 0;
    platform::Ref<platform::Label> BattleSceneText;
    float Team = 0;
    float Class = 0;
    float Uprgading = 0;
    platform::ObjectRef Canvas, CanvasEnemy, PointerButt, InfoInvasionButOff, GuiEnemyArmyPanel,
        SpyningButt, SabotageButt, GuiPanel;
    float pointLess = 0;
    platform::ObjectRef Point1Detail, Point2Detail, Point3Detail, Point4Detail;
    platform::ObjectRef SabotageEfekt, SpyEfekt;
    float ArmyClass = 0;
    platform::ObjectRef ArmyHuman, ArmyUndeath, ArmyOrk, ArmyElf;
    float ArmySize = 0;
    platform::Ref<platform::Label> ArmySizeText;
    platform::ObjectRef FireMagicButt, EnemyGUI, AllyGUI, AllyPointGUICastle, AllyPointGUI;
    platform::ObjectRef EconButt, MilitaButt, BalanceButt, FarmingButt, ProductButt;
    platform::ObjectRef EconButtOff, MilitaButtOff, BalanceButtOff, FarmingButtOff, ProductButtOff;
    platform::TemplateRef EnemyNort, EnemySkelet, EnemyElf, EnemyOrc, EnemyRebel;
    platform::ObjectRef LeavingButt, back;
    platform::TemplateRef ProgressInfo;
    platform::ObjectRef Target;

    // Conquest: the point's number (copied from the point, -1 for none), the found-village
    // control offered once that point's battle is won, and the notice of a refused attack.
    int PointNumber = -1;
    platform::ObjectRef FoundVillageButt;
    platform::ObjectRef AttackRefused;
    platform::Ref<platform::Label> AttackRefusedText;
    // The kind and battle level of an enemy army met on the road, on its panel.
    platform::Ref<platform::Label> ArmyKindText;

    // The point's name (copied from the point) and the panel titles that show it.
    std::string PointName;
    platform::Ref<platform::Label> EnemyTitleText, OwnTitleText;

    // The level list, loaded by name when an attack starts.
    std::shared_ptr<battle::LevelData> levelData;
    platform::ObjectRef EnKingDip, HeroContrM;

    static constexpr double kBattleDelay = 0.1;
    static constexpr double kSpyDelay = 3.5;

    void MapPoint();
    void MapPointCastle();
    void MapPointNoBuild();
    void PointExit();
    void MapPointEnemy();
    // How an enemy army of the kind reads on its panel.
    static std::string armyKindName(float armyClass);
    void ManaPoint();
    void ManaPointExit();
    void ProgressStart();
    void SpyPoint();
    void SabotagePoint();
    void StartBattle();
    void AllyPoint();
    void AllyPointCastle();
    void DiplomaciAtack();
    void EnemyAttack();
    void LeavePoint();
    void Ally();
    void Enemy();

    platform::Routine Spyning();
    platform::Routine Sabotage();
    platform::Routine level(int index);

    void onStart() override;

private:
    void resetPanel();
    void openPoint(platform::ObjectRef allyPanel);
    void showArmyPicture();
    void showSpyPicture();
    void describeGuards();
    // The battle level and guards of the attack, as the panel shows them.
    void showBattle();
    void refuseAttack(const std::string& why);
    bool battlePending_ = false;
    // The army kind the panel shows: that of the battle the attack opens.
    float shownArmyKind_ = 0;
};
