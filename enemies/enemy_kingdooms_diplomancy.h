#pragma once

#include <array>

#include "platform/core/behaviour.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"

// The player's relations with the four enemy kingdoms (Rebels, North, Elves, Orcs): a level of
// 0 … 5 each, shown as a stepped row of five markers, that sets how fast the kingdom's invasion
// percent climbs. Levels and percents live in the stored values; the markers, camps and percent
// timers are rebuilt at every load of the campaign map.
class EnemyKingdoomsDiplomancy : public platform::Behaviour {
    REALM_BEHAVIOUR(EnemyKingdoomsDiplomancy)
public:
    platform::ObjectRef Rebels, North, Elf, Orc;  // not used by the logic

    platform::ObjectRef RNeutral, RPoor, RAlert, RInvasion, RWar, RBar;
    platform::ObjectRef NNeutral, NPoor, NAlert, NInvasion, NWar, NBar;
    platform::ObjectRef ENeutral, EPoor, EAlert, EInvasion, EWar, EBar;
    platform::ObjectRef ONeutral, OPoor, OAlert, OInvasion, OWar, OBar;

    int RebelsK = 0, NortK = 0, ElfK = 0, OrcK = 0;

    // Not used by the logic; kept for content that fills them.
    platform::ObjectRef RSuppR, RInfilt, RSabo, NSuppR, NInfilt, NSabo, ESuppR, EInfilt, ESabo,
        OSuppR, OInfilt, OSabo;

    platform::Ref<platform::Slider> RebelsKBar, NortKBar, ElfKBar, OrcKBar;

    platform::ObjectRef EnemySupplyCamp, AlertEnemyInvasion, EnemyInvasion;

    platform::ObjectRef SpawnEnemyRebelsCamp, SpawnEnemyRebels, SpawnEnemyNortonCamp,
        SpawnEnemyNort, SpawnEnemyElfCamp, SpawnEnemyElf, SpawnEnemyOrcCamp, SpawnEnemyOrc;

    platform::ObjectRef InfoInvasionButOff;

    platform::Vec3 targetRebel, targetNort, targetElf, targetOrc;  // not used by the logic

    int Percent = 0, NPercent = 0, EPercent = 0, OPercent = 0;

    platform::Ref<platform::Label> PercentText;

    platform::ObjectRef RDip, NDip, EDip, ODip;
    platform::ObjectRef RDipButt, NDipButt, EDipButt, ODipButt;
    // The word under "Buy time" that it was bought, hidden with the tributes' words.
    platform::ObjectRef TimeBought;

    platform::Vec3 thisTransform;
    platform::ObjectRef Kingdom;  // not used by the logic

    static constexpr int kMaxLevel = 5;
    static constexpr double kUpdateDelay = 2.5;
    static constexpr double kTributeNoticeTime = 5.5;
    static constexpr int kSupplyCampAt = 20;
    static constexpr int kAlertAt = 80;
    static constexpr int kInvasionAt = 100;
    static constexpr double kInvasionDelay = 1.5;
    static constexpr double kNoticeTime = 3.5;
    static constexpr int kTimeBackFloor = 30;

    // The kingdoms in the order of the stored keys and most lists: Rebels, North, Elf, Orc.
    enum Realm { kRebels = 0, kNorth = 1, kElves = 2, kOrcs = 3 };
    // Percent timer periods by level 1 … 5, after a load and after a tribute.
    static const std::array<std::array<double, 5>, 4> kStartupPeriods;
    static const std::array<std::array<double, 5>, 4> kTributePeriods;

    void AddRebelPoint();
    void AddNortKPoint();
    void AddElfKPoint();
    void AddOrcKPoint();
    void LessRebelPoint(int value);
    void LessNortKPoint(int value);
    void LessElfKPoint(int value);
    void LessOrcKPoint(int value);
    void DiplomaciTributeRebel();
    void DiplomaciTributeNort();
    void DiplomaciTributeElf();
    void DiplomaciTributeOrk();
    void RebelDestroy();
    void NortDestroy();
    void ElfDestroy();
    void OrkDestroy();
    void DiplomaciZero();
    // The levels and percents of a new campaign, written where no relations are loaded (the
    // title screen): the Rebels restless from the first day, as the map's content starts them.
    static constexpr std::array<int, 4> kNewCampaignLevels = {1, 0, 0, 0};
    static void storeNewCampaign(platform::StoredValues& store);

    // The percent ticks and what moves the percents.
    void AddPointRebel();
    void AddPointNort();
    void AddPointElf();
    void AddPointOrc();
    void PercentTimeBack(int value);
    // Says on the relations panel that the player's coins bought time.
    void showTimeBought();
    void DiplomaciTime();
    void PercentToZero();
    void AddRebelPercentPenalty();

    platform::Routine UpdateStats();
    platform::Routine UpdateStatsRebel();
    platform::Routine UpdateStatsNort();
    platform::Routine UpdateStatsElf();
    platform::Routine UpdateStatsOrk();
    platform::Routine ActivityOff();
    platform::Routine SpawnRebel();
    platform::Routine SpawnNort();
    platform::Routine SpawnElf();
    platform::Routine SpawnOrc();
    platform::Routine EnemyAlertGuiOff();

    // The level and percent of one kingdom, as the logic sees them.
    int level(Realm realm) const;
    int percent(Realm realm) const;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

private:
    struct Members;
    Members members(Realm realm);
    void raise(Realm realm);
    void lower(Realm realm, int value);
    void tribute(Realm realm);
    void destroy(Realm realm);
    void showLevel(Realm realm, bool startUp);
    void showMarkers(Realm realm);
    void showBars();
    void hideLevel(Realm realm);
    platform::Routine afterTribute(Realm realm);
    platform::Routine invade(Realm realm);
    void tick(Realm realm);
    void storePercent(Realm realm);
    void showPercent(int value);
};
