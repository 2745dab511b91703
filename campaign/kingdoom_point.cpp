#include "campaign/kingdoom_point.h"

#include "battle/army_summary.h"
#include "campaign/conquest.h"
#include "campaign/map_departure.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/number_text.h"
#include "state/scene_search.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(KingdoomPoint) {
    type.field("BattleScene", &KingdoomPoint::BattleScene)
        .field("BattleSceneText", &KingdoomPoint::BattleSceneText)
        .field("Team", &KingdoomPoint::Team)
        .field("Class", &KingdoomPoint::Class)
        .field("Uprgading", &KingdoomPoint::Uprgading)
        .field("Canvas", &KingdoomPoint::Canvas)
        .field("CanvasEnemy", &KingdoomPoint::CanvasEnemy)
        .field("PointerButt", &KingdoomPoint::PointerButt)
        .field("InfoInvasionButOff", &KingdoomPoint::InfoInvasionButOff)
        .field("GuiEnemyArmyPanel", &KingdoomPoint::GuiEnemyArmyPanel)
        .field("SpyningButt", &KingdoomPoint::SpyningButt)
        .field("SabotageButt", &KingdoomPoint::SabotageButt)
        .field("GuiPanel", &KingdoomPoint::GuiPanel)
        .field("pointLess", &KingdoomPoint::pointLess)
        .field("Point1Detail", &KingdoomPoint::Point1Detail)
        .field("Point2Detail", &KingdoomPoint::Point2Detail)
        .field("Point3Detail", &KingdoomPoint::Point3Detail)
        .field("Point4Detail", &KingdoomPoint::Point4Detail)
        .field("SabotageEfekt", &KingdoomPoint::SabotageEfekt)
        .field("SpyEfekt", &KingdoomPoint::SpyEfekt)
        .field("ArmyClass", &KingdoomPoint::ArmyClass)
        .field("ArmyHuman", &KingdoomPoint::ArmyHuman)
        .field("ArmyUndeath", &KingdoomPoint::ArmyUndeath)
        .field("ArmyOrk", &KingdoomPoint::ArmyOrk)
        .field("ArmyElf", &KingdoomPoint::ArmyElf)
        .field("ArmySize", &KingdoomPoint::ArmySize)
        .field("ArmySizeText", &KingdoomPoint::ArmySizeText)
        .field("FireMagicButt", &KingdoomPoint::FireMagicButt)
        .field("EnemyGUI", &KingdoomPoint::EnemyGUI)
        .field("AllyGUI", &KingdoomPoint::AllyGUI)
        .field("AllyPointGUICastle", &KingdoomPoint::AllyPointGUICastle)
        .field("AllyPointGUI", &KingdoomPoint::AllyPointGUI)
        .field("EconButt", &KingdoomPoint::EconButt)
        .field("MilitaButt", &KingdoomPoint::MilitaButt)
        .field("BalanceButt", &KingdoomPoint::BalanceButt)
        .field("FarmingButt", &KingdoomPoint::FarmingButt)
        .field("ProductButt", &KingdoomPoint::ProductButt)
        .field("EconButtOff", &KingdoomPoint::EconButtOff)
        .field("MilitaButtOff", &KingdoomPoint::MilitaButtOff)
        .field("BalanceButtOff", &KingdoomPoint::BalanceButtOff)
        .field("FarmingButtOff", &KingdoomPoint::FarmingButtOff)
        .field("ProductButtOff", &KingdoomPoint::ProductButtOff)
        .field("EnemyNort", &KingdoomPoint::EnemyNort)
        .field("EnemySkelet", &KingdoomPoint::EnemySkelet)
        .field("EnemyElf", &KingdoomPoint::EnemyElf)
        .field("EnemyOrc", &KingdoomPoint::EnemyOrc)
        .field("EnemyRebel", &KingdoomPoint::EnemyRebel)
        .field("LeavingButt", &KingdoomPoint::LeavingButt)
        .field("back", &KingdoomPoint::back)
        .field("ProgressInfo", &KingdoomPoint::ProgressInfo)
        .field("Target", &KingdoomPoint::Target)
        .field("PointNumber", &KingdoomPoint::PointNumber)
        .field("FoundVillageButt", &KingdoomPoint::FoundVillageButt)
        .field("AttackRefused", &KingdoomPoint::AttackRefused)
        .field("AttackRefusedText", &KingdoomPoint::AttackRefusedText)
        .field("ArmyKindText", &KingdoomPoint::ArmyKindText)
        .field("PointName", &KingdoomPoint::PointName)
        .field("EnemyTitleText", &KingdoomPoint::EnemyTitleText)
        .field("OwnTitleText", &KingdoomPoint::OwnTitleText);
    type.operation("MapPoint", &KingdoomPoint::MapPoint)
        .operation("MapPointCastle", &KingdoomPoint::MapPointCastle)
        .operation("MapPointNoBuild", &KingdoomPoint::MapPointNoBuild)
        .operation("PointExit", &KingdoomPoint::PointExit)
        .operation("MapPointEnemy", &KingdoomPoint::MapPointEnemy)
        .operation("ManaPoint", &KingdoomPoint::ManaPoint)
        .operation("ManaPointExit", &KingdoomPoint::ManaPointExit)
        .operation("ProgressStart", &KingdoomPoint::ProgressStart)
        .operation("SpyPoint", &KingdoomPoint::SpyPoint)
        .operation("SabotagePoint", &KingdoomPoint::SabotagePoint)
        .operation("StartBattle", &KingdoomPoint::StartBattle)
        .operation("AllyPoint", &KingdoomPoint::AllyPoint)
        .operation("AllyPointCastle", &KingdoomPoint::AllyPointCastle)
        .operation("DiplomaciAtack", &KingdoomPoint::DiplomaciAtack)
        .operation("EnemyAttack", &KingdoomPoint::EnemyAttack)
        .operation("LeavePoint", &KingdoomPoint::LeavePoint)
        .operation("Ally", &KingdoomPoint::Ally)
        .operation("Enemy", &KingdoomPoint::Enemy);
    type.routine("Spyning", &KingdoomPoint::Spyning).routine("Sabotage", &KingdoomPoint::Sabotage);
}

namespace {

using platform::refOf;
using platform::setActive;

// Shows one object of a group of pictures and hides the others.
void showOne(std::initializer_list<const platform::ObjectRef*> group,
             const platform::ObjectRef* shown) {
    // Items are compared by address, so shown must point to the same member that the group lists.
    // A null shown hides the whole group.
    for (const platform::ObjectRef* item : group)
        if (item != shown)
            setActive(*item, false);
    if (shown)
        setActive(*shown, true);
}

}  // namespace

void KingdoomPoint::onStart() {
    resetPanel();
    // Without such a behaviour in the scene, EnKingDip keeps its value.
    if (platform::Behaviour* b = state::findByTypeName(engine(), "EnemyKingdoomsDiplomancy"))
        EnKingDip = b->object().ref();
}

// The closed state, used at start and by PointExit. It touches only what is visible: the clock,
// pointLess and a running routine are left alone.
void KingdoomPoint::resetPanel() {
    for (const platform::ObjectRef* o :
         {&Canvas,         &CanvasEnemy,    &GuiPanel,           &FireMagicButt,    &EnemyGUI,
          &AllyGUI,        &PointerButt,    &Point1Detail,       &Point2Detail,     &Point3Detail,
          &Point4Detail,   &EconButt,       &MilitaButt,         &BalanceButt,      &FarmingButt,
          &ProductButt,    &AllyPointGUI,   &AllyPointGUICastle, &EconButtOff,      &MilitaButtOff,
          &BalanceButtOff, &FarmingButtOff, &ProductButtOff,     &FoundVillageButt, &AttackRefused})
        setActive(*o, false);
    // These are shown again because other methods hide them: spying and sabotage hide their
    // buttons, and MapPointEnemy hides back.
    for (const platform::ObjectRef* o : {&back, &SpyningButt, &SabotageButt, &LeavingButt})
        setActive(*o, true);
}

void KingdoomPoint::openPoint(platform::ObjectRef allyPanel) {
    setActive(Canvas, true);
    showOne({&Point1Detail, &Point2Detail, &Point3Detail, &Point4Detail}, nullptr);
    if (Team == 0) {
        for (const platform::ObjectRef* o :
             {&CanvasEnemy, &EnemyGUI, &PointerButt, &SpyningButt, &SabotageButt})
            setActive(*o, true);
        showBattle();
        if (platform::Label* l = EnemyTitleText.get(); l && !PointName.empty())
            l->text = PointName;
        state::callOnFirst(engine(), "MobileARPGPlayerMove", "Stop");
        showArmyPicture();
        // Founding a village is offered only where the player has won this point's battle.
        setActive(FoundVillageButt, campaign::pointBattleWon(engine().store(), PointNumber));
    }
    if (Team == 1) {
        // An own point has nothing to spy on or sabotage.
        setActive(SpyningButt, false);
        setActive(SabotageButt, false);
        if (platform::Label* l = OwnTitleText.get(); l && !PointName.empty())
            l->text = PointName + ", your village";
        setActive(allyPanel, true);
    }
}

// Sets shownArmyKind_ and ArmySize from the level's formation. If the list cannot be loaded or the
// index is outside it, the kind falls back to ArmyClass and ArmySize stays as it was.
void KingdoomPoint::describeGuards() {
    // The guards are the formation of the battle the attack opens, not figures of the map.
    shownArmyKind_ = ArmyClass;
    levelData = battle::loadLevelData(engine());
    // The same subtraction as in StartBattle, so the panel describes the battle that would open:
    // BattleScene 5 with pointLess 2 gives index 3.
    int index = BattleScene - static_cast<int>(pointLess);
    if (!levelData || index < 0 || index >= levelData->levelCount())
        return;
    battle::ArmySummary guards =
        battle::summarizeArmy(levelData->levels[static_cast<size_t>(index)]);
    ArmySize = static_cast<float>(guards.size);
    // A negative kind from the summary leaves ArmyClass in place.
    if (guards.kind >= 0)
        shownArmyKind_ = static_cast<float>(guards.kind);
}

void KingdoomPoint::showBattle() {
    describeGuards();
    // The level the attack opens, with the spies' and saboteurs' reductions taken off; below
    // the first there is none, and the refused attack says so.
    int index = BattleScene - static_cast<int>(pointLess);
    if (platform::Label* l = BattleSceneText.get())
        l->text = state::numberText((index >= 0 ? index : BattleScene) + 1, true);
    if (platform::Label* l = ArmySizeText.get())
        l->text = state::numberText(ArmySize, true);
}

void KingdoomPoint::MapPoint() {
    openPoint(AllyGUI);
}
void KingdoomPoint::MapPointCastle() {
    openPoint(AllyPointGUICastle);
}
// Passes an empty reference, so an own point opens without a building panel.
void KingdoomPoint::MapPointNoBuild() {
    openPoint(platform::ObjectRef());
}
void KingdoomPoint::PointExit() {
    resetPanel();
}

// Kinds 0 and 4 share the human picture. An unknown kind leaves the pictures as they are instead
// of hiding them. The exact comparison of floats works because kinds are small whole numbers.
void KingdoomPoint::showArmyPicture() {
    const platform::ObjectRef* shown = nullptr;
    const float kind = shownArmyKind_;
    if (kind == 0 || kind == 4)
        shown = &ArmyHuman;
    else if (kind == 1)
        shown = &ArmyUndeath;
    else if (kind == 2)
        shown = &ArmyOrk;
    else if (kind == 3)
        shown = &ArmyElf;
    if (shown)
        showOne({&ArmyHuman, &ArmyUndeath, &ArmyOrk, &ArmyElf}, shown);
}

// Grouped differently from showArmyPicture: here kind 4 shares a picture with kind 1, not with 0.
// The detail numbers do not follow the kinds either, as kind 0 shows Point2Detail and kind 1 shows
// Point1Detail.
void KingdoomPoint::showSpyPicture() {
    const platform::ObjectRef* shown = nullptr;
    const float kind = shownArmyKind_;
    if (kind == 1 || kind == 4)
        shown = &Point1Detail;
    else if (kind == 0)
        shown = &Point2Detail;
    else if (kind == 2)
        shown = &Point3Detail;
    else if (kind == 3)
        shown = &Point4Detail;
    if (shown)
        showOne({&Point1Detail, &Point2Detail, &Point3Detail, &Point4Detail}, shown);
}

// Compares against whole numbers only; every other value gets the general name at the end.
std::string KingdoomPoint::armyKindName(float armyClass) {
    if (armyClass == 0)
        return "Army of the North";
    if (armyClass == 1)
        return "Undead host";
    if (armyClass == 2)
        return "Orc warband";
    if (armyClass == 3)
        return "Elven army";
    if (armyClass == 4)
        return "Rebel army";
    return "Enemy army";
}

// Opens the panel for an army met on the map and stops the clock. PointNumber stays -1 afterwards,
// so a battle started from here is remembered as coming from no point, and pointBattleWon answers
// false for it.
void KingdoomPoint::MapPointEnemy() {
    for (const platform::ObjectRef* o : {&Canvas, &GuiEnemyArmyPanel, &CanvasEnemy, &PointerButt})
        setActive(*o, true);
    for (const platform::ObjectRef* o : {&GuiPanel, &back, &InfoInvasionButOff})
        setActive(*o, false);
    // The panel shows the army that was met; its battle conquers no point.
    PointNumber = -1;
    if (platform::Label* l = BattleSceneText.get())
        l->text = state::numberText(BattleScene + 1, true);
    // For example, ArmyClass 4 with BattleScene 4 reads "Rebel army, battle level 5".
    if (platform::Label* l = ArmyKindText.get())
        l->text = armyKindName(ArmyClass) + ", battle level " + std::to_string(BattleScene + 1);
    showArmyPicture();
    engine().clock().setSpeedFactor(0);
}

// Uses the shared Canvas for the fire magic button alone, so the enemy parts of it are hidden.
void KingdoomPoint::ManaPoint() {
    setActive(FireMagicButt, true);
    setActive(Canvas, true);
    setActive(CanvasEnemy, false);
    setActive(EnemyGUI, false);
}

void KingdoomPoint::ManaPointExit() {
    setActive(FireMagicButt, false);
}

// Places the ProgressInfo template at Target. Without a Target it logs which object lacks one and
// creates nothing.
void KingdoomPoint::ProgressStart() {
    platform::Object* at = Target.get();
    if (!at) {
        platform::log::error("KingdoomPoint on '" + object().path() +
                             "' has no Target; set it in the scene to show the upgrade marker");
        return;
    }
    engine().instantiate(ProgressInfo, at->transform().position(), at->transform().rotation());
}

// The panel may have been opened with the clock stopped, as MapPointEnemy does, so the clock is
// set running before the wait. The button is hidden at once, so that it cannot be pressed again
// and lower the level twice; resetPanel brings it back.
void KingdoomPoint::SpyPoint() {
    setActive(SpyEfekt, true);
    engine().clock().setSpeedFactor(1);
    setActive(SpyningButt, false);
    setActive(LeavingButt, false);
    startRoutine(Spyning(), "Spyning");
}

platform::Routine KingdoomPoint::Spyning() {
    co_await platform::wait(kSpyDelay);
    pointLess += 1;
    setActive(SpyEfekt, false);
    showBattle();
    showSpyPicture();
}

// Works like SpyPoint and adds to it: after one of each, pointLess is 2 and a BattleScene of 5
// leads to index 3. LeavingButt stays visible here.
void KingdoomPoint::SabotagePoint() {
    engine().clock().setSpeedFactor(1);
    startRoutine(Sabotage(), "Sabotage");
    setActive(SabotageEfekt, true);
    setActive(SabotageButt, false);
}

platform::Routine KingdoomPoint::Sabotage() {
    co_await platform::wait(kSpyDelay);
    setActive(SabotageEfekt, false);
    pointLess += 1;
    showBattle();
}

// Logs the reason and shows it to the player. Without a label the notice still appears and the log
// still holds the reason.
void KingdoomPoint::refuseAttack(const std::string& why) {
    platform::log::warning("attack refused: " + why);
    if (platform::Label* l = AttackRefusedText.get())
        l->text = why;
    setActive(AttackRefused, true);
}

// Checks everything before the delayed start, so that level() can use levelData and the index
// unchecked. A refused attack changes neither BattleScene nor battlePending_, so it can be tried
// again.
void KingdoomPoint::StartBattle() {
    // Only the whole numbers 0 to 3 pass, so the cast to int below loses nothing. Any other value
    // ends the call without a notice.
    if (!(pointLess == 0 || pointLess == 1 || pointLess == 2 || pointLess == 3))
        return;
    // One press starts one battle: a second press before the scene changes would take the
    // reductions off a second time.
    if (battlePending_)
        return;
    // Loaded again here, so the index is checked against the same list from which level() takes
    // the scene.
    levelData = battle::loadLevelData(engine());
    if (!levelData) {
        refuseAttack("the level list could not be read, so there is no battle to fight here");
        return;
    }
    int index = BattleScene - static_cast<int>(pointLess);
    int count = static_cast<int>(levelData->levels.size());
    // The reduction can lead below the first level: BattleScene 0 with pointLess 1 gives -1, which
    // is refused as level 0.
    if (index < 0 || index >= count) {
        refuseAttack("this point has no battle (level " + std::to_string(index + 1) +
                     " is not in the level list of " + std::to_string(count) + " levels)");
        return;
    }
    // From here BattleScene holds the reduced index while pointLess keeps its value, which is why
    // a second run would subtract again.
    BattleScene = index;
    battlePending_ = true;
    startRoutine(level(index), "level");
}

platform::Routine KingdoomPoint::level(int index) {
    co_await platform::wait(kBattleDelay);
    auto& store = engine().store();
    store.writeInt(state::keys::Level, index);
    campaign::rememberAttack(store, PointNumber, index);
    campaign::leaveMapForBattle(engine());
    const std::string& scene = levelData->levels[static_cast<size_t>(index)].scene;
    platform::log::info("battle of level " + std::to_string(index + 1) + " starts in the scene '" +
                        scene + "'");
    engine().loadScene(scene);
}

// Shows the upgrade choices of an own point, each as a pair of a usable and a greyed button. The
// two arrays run in parallel, so an index in offer() names the same choice in both.
void KingdoomPoint::AllyPoint() {
    setActive(AllyPointGUI, true);
    const platform::ObjectRef* offered[] = {&EconButt, &MilitaButt, &BalanceButt, &FarmingButt,
                                            &ProductButt};
    const platform::ObjectRef* greyed[] = {&EconButtOff, &MilitaButtOff, &BalanceButtOff,
                                           &FarmingButtOff, &ProductButtOff};
    // Exactly one button of each pair ends up visible: offer({0, 1}) shows EconButt and MilitaButt
    // and greys the other three, while an empty list greys all five.
    auto offer = [&](std::initializer_list<int> choices) {
        for (int i = 0; i < 5; ++i) {
            bool on = std::find(choices.begin(), choices.end(), i) != choices.end();
            setActive(*offered[i], on);
            setActive(*greyed[i], !on);
        }
    };
    // An upgrade in progress greys every choice, whatever the Class.
    if (Uprgading == 1) {
        offer({});
        return;
    }
    if (Uprgading != 0)
        return;
    // The choices narrow along the path: 0 offers two, 1 and 2 lead to one, 4 and 5 to two more,
    // and the last four values offer none. Any other Class leaves the buttons as they were.
    if (Class == 0)
        offer({0, 1});
    else if (Class == 1 || Class == 2)
        offer({2});
    else if (Class == 4 || Class == 5)
        offer({3, 4});
    else if (Class == 14 || Class == 15 || Class == 24 || Class == 25)
        offer({});
}

// The castle form of AllyPoint, with three choices of which at most one is usable at a time.
void KingdoomPoint::AllyPointCastle() {
    setActive(AllyPointGUICastle, true);
    // A castle has no economy or farming path.
    for (const platform::ObjectRef* o : {&EconButt, &FarmingButt, &EconButtOff, &FarmingButtOff})
        setActive(*o, false);
    // Shows on and hides the other two usable buttons, then shows just the greyed buttons listed
    // in grey. Both tests compare addresses, so a null on hides all three.
    auto offer = [&](const platform::ObjectRef* on,
                     std::initializer_list<const platform::ObjectRef*> grey) {
        for (const platform::ObjectRef* o : {&MilitaButt, &BalanceButt, &ProductButt})
            setActive(*o, o == on);
        for (const platform::ObjectRef* o : {&MilitaButtOff, &BalanceButtOff, &ProductButtOff})
            setActive(*o, std::find(grey.begin(), grey.end(), o) != grey.end());
    };
    // Uprgading is tested together with the final classes and ahead of the rest, so a running
    // upgrade greys everything even for Class 0.
    if (Uprgading == 1 || Class == 14 || Class == 15 || Class == 24 || Class == 25)
        offer(nullptr, {&MilitaButtOff, &BalanceButtOff, &ProductButtOff});
    else if (Class == 0)
        offer(&MilitaButt, {&BalanceButtOff, &ProductButtOff});
    else if (Class == 1 || Class == 2)
        offer(&BalanceButt, {&MilitaButtOff, &ProductButtOff});
    else if (Class == 4 || Class == 5)
        offer(&ProductButt, {&MilitaButtOff, &BalanceButtOff});
}

// Calls an operation, chosen by ArmyClass, by name on the EnemyKingdoomsDiplomancy behaviour.
// Class 1 has none, so for it, as for an unknown class, nothing is called.
void KingdoomPoint::DiplomaciAtack() {
    const char* operation = nullptr;
    if (ArmyClass == 0)
        operation = "AddNortKPoint";
    else if (ArmyClass == 2)
        operation = "AddOrcKPoint";
    else if (ArmyClass == 3)
        operation = "AddElfKPoint";
    else if (ArmyClass == 4)
        operation = "AddRebelPoint";
    if (operation)
        state::callOnFirst(engine(), "EnemyKingdoomsDiplomancy", operation);
}

void KingdoomPoint::EnemyAttack() {
    setActive(EnemyGUI, false);
}

// Places the enemy group that matches ArmyClass at Target. With an unknown class, no Target or an
// unnamed template it does nothing and logs nothing, unlike ProgressStart.
void KingdoomPoint::LeavePoint() {
    const platform::TemplateRef* group = nullptr;
    if (ArmyClass == 0)
        group = &EnemyNort;
    else if (ArmyClass == 1)
        group = &EnemySkelet;
    else if (ArmyClass == 2)
        group = &EnemyOrc;
    else if (ArmyClass == 3)
        group = &EnemyElf;
    else if (ArmyClass == 4)
        group = &EnemyRebel;
    platform::Object* at = Target.get();
    if (!group || !at || group->name.empty())
        return;
    engine().instantiate(*group, at->transform().position(), at->transform().rotation());
}

void KingdoomPoint::Ally() {
    Team = 0;
}
void KingdoomPoint::Enemy() {
    Team = 1;
}
