/*
 * Runs a map point from trigger contacts: the tag of the other object decides whether the point
 * raises its class, builds its model, changes owner or opens the hero's panel. Contacts change
 * ClassPoint and Team, and the delayed routines read them only after their waits, so what enters
 * meanwhile still counts. Building picks models by class, while LvL places the defender and shows
 * the level mark. A Builder contact starts SendInfo, which reports the class to the kingdom and
 * then starts DestrKingd. openPanel copies the point's data into the panel controller before
 * asking it for a panel.
 */
#include "campaign/kingdoom_point_seeder.h"

#include "campaign/conquest.h"
#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/scene_search.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(KingdoomPointSeeder) {
    type.field("MapLvL", &KingdoomPointSeeder::MapLvL)
        .field("LvLKingdom", &KingdoomPointSeeder::LvLKingdom)
        .field("Activation", &KingdoomPointSeeder::Activation)
        .field("Uprgade", &KingdoomPointSeeder::Uprgade)
        .field("Level", &KingdoomPointSeeder::Level)
        .field("Team", &KingdoomPointSeeder::Team)
        .field("ClassPoint", &KingdoomPointSeeder::ClassPoint)
        .field("kingdomPoints", &KingdoomPointSeeder::kingdomPoints)
        .field("EnemyTip", &KingdoomPointSeeder::EnemyTip)
        .field("ArmySize", &KingdoomPointSeeder::ArmySize)
        .field("EnemyMain", &KingdoomPointSeeder::EnemyMain)
        .field("MapMarker", &KingdoomPointSeeder::MapMarker)
        .field("EnemyPrefab", &KingdoomPointSeeder::EnemyPrefab)
        .field("StartVillageEn", &KingdoomPointSeeder::StartVillageEn)
        .field("StartVillage", &KingdoomPointSeeder::StartVillage)
        .field("EconomicVillage", &KingdoomPointSeeder::EconomicVillage)
        .field("MilitaryVillage", &KingdoomPointSeeder::MilitaryVillage)
        .field("RezistVillage", &KingdoomPointSeeder::RezistVillage)
        .field("FarmVillage", &KingdoomPointSeeder::FarmVillage)
        .field("ProductVillage", &KingdoomPointSeeder::ProductVillage)
        .field("DefEnemyUnit", &KingdoomPointSeeder::DefEnemyUnit)
        .field("Target", &KingdoomPointSeeder::Target)
        .field("TargetAdd", &KingdoomPointSeeder::TargetAdd)
        .field("TargetUnit", &KingdoomPointSeeder::TargetUnit)
        .field("AllyHranice", &KingdoomPointSeeder::AllyHranice)
        .field("LvLOptimal", &KingdoomPointSeeder::LvLOptimal)
        .field("LvLHigh", &KingdoomPointSeeder::LvLHigh)
        .field("PointNumber", &KingdoomPointSeeder::PointNumber);
    type.routine("Building", &KingdoomPointSeeder::Building)
        .routine("LvL", &KingdoomPointSeeder::LvL)
        .routine("SendInfo", &KingdoomPointSeeder::SendInfo)
        .routine("DestrKingd", &KingdoomPointSeeder::DestrKingd);
}

namespace {

using platform::refOf;
using platform::setActive;

}  // namespace

void KingdoomPointSeeder::onStart() {
    Kp = refOf(engine().findFirst<KingdoomPoint>());
    KingdomA = refOf(engine().findFirst<Kingdoom>());
    InfoTab = refOf(state::findByTypeName(engine(), "InfoTabS"));
    EnKiDip = refOf(state::findByTypeName(engine(), "EnemyKingdoomsDiplomancy"));
    setActive(MapMarker, true);
    for (const platform::ObjectRef* o : {&EnemyPrefab, &AllyHranice, &LvLOptimal, &LvLHigh})
        setActive(*o, false);
    // Activation is also a described field, so a value set in content is cleared here; left at 1
    // it would keep the first BuildPlace contact from building.
    Activation = 0;
    // The battle of the last attack may have been won since; record it while the key is fresh.
    campaign::pointBattleWon(engine().store(), PointNumber);
}

// Tower contacts add to the class the point already has: from 0, Tower1, Tower3 and Tower4 give 1
// + 3 + 10 = 14, which Building and reportClass both handle. A sum such as 3 matches no branch in
// either.
void KingdoomPointSeeder::onTriggerEnter(const platform::Collision& other) {
    const std::string& tag = other.tag();
    if (tag == "Tower1")
        ClassPoint += 1;
    else if (tag == "Tower2")
        ClassPoint += 2;
    else if (tag == "Tower3")
        ClassPoint += 3;
    else if (tag == "Tower4")
        ClassPoint += 10;
    else if (tag == "Tower5")
        ClassPoint += 20;
    else if (tag == "Uprgade")
        Uprgade = 1;

    if (tag == "BuildPlace") {
        setActive(EnemyPrefab, Team == 0);
        // Building sets Activation to 1 after its 0.5 s wait, so a later contact leaves both
        // routines alone, even while LvL is still waiting out its 3.7 s.
        if (Activation == 0) {
            // A contact before the model is built starts the wait again rather than building a
            // second model (and placing a second defender) on top of the first.
            stopRoutines("LvL");
            stopRoutines("Building");
            startRoutine(LvL(), "LvL");
            startRoutine(Building(), "Building");
        }
    }

    if (tag == "Player") {
        // Remembered so that a Builder arriving while the hero stands here knows to swap the
        // panel.
        heroInside_ = true;
        openPanel();
        if (Team == 1)
            setActive(AllyHranice, true);
    }

    if (tag == "Builder") {
        // Taken before Team is overwritten, so a Builder entering a point that is already the
        // player's does not close and reopen its panel.
        bool changedHands = Team != 1;
        Team = 1;
        // A village founded under the hero's feet turns the open enemy panel into the own one.
        if (changedHands && heroInside_) {
            if (KingdoomPoint* point = Kp.get() ? Kp->getComponent<KingdoomPoint>() : nullptr)
                point->PointExit();
            // Copies Team again, now 1; without this call the controller would keep the former
            // owner's value.
            openPanel();
            setActive(AllyHranice, true);
        }
        setActive(MapMarker, false);
        startRoutine(SendInfo(), "SendInfo");
        setActive(EnemyPrefab, false);
        // The class is read at once here, not after a wait: 5 earns the bonus, 14 does not.
        if (ClassPoint <= 5)
            state::addToFieldOnFirst(engine(), "InfoTabS", "PlayerPower", kPlayerPowerBonus);
    }
}

void KingdoomPointSeeder::onTriggerLeave(const platform::Collision& other) {
    if (other.tag() == "BuildPlace") {
        // Once the model is built Activation stays 1, so when the region returns EnemyPrefab can
        // show again but no second model is built.
        setActive(EnemyPrefab, false);
    } else if (other.tag() == "Player") {
        heroInside_ = false;
        if (KingdoomPoint* point = Kp.get() ? Kp->getComponent<KingdoomPoint>() : nullptr)
            point->PointExit();
        setActive(AllyHranice, false);
    }
}

void KingdoomPointSeeder::openPanel() {
    KingdoomPoint* point = Kp.get() ? Kp->getComponent<KingdoomPoint>() : nullptr;
    // kingdomPoints is checked before anything is copied, so a point with a value such as 3 leaves
    // the controller's data as it was.
    if (!point || !(kingdomPoints == 0 || kingdomPoints == 1 || kingdomPoints == 2))
        return;
    point->Team = static_cast<float>(Team);
    point->Class = ClassPoint;
    point->ArmyClass = EnemyTip;
    point->BattleScene = Level;
    point->ArmySize = ArmySize;
    point->Uprgading = Uprgade;
    point->PointNumber = PointNumber;
    point->PointName = object().name();
    if (kingdomPoints == 0)
        point->MapPoint();
    else if (kingdomPoints == 1)
        point->MapPointCastle();
    else
        point->MapPointNoBuild();
}

void KingdoomPointSeeder::createAt(const platform::TemplateRef& model,
                                   const platform::ObjectRef& at) {
    if (model.name.empty())
        return;
    // Without a place object the model stands at the point itself.
    platform::Object* place = at.get() ? at.get() : &object();
    engine().instantiate(model, place->transform().position(), place->transform().rotation());
}

// The wait lets early contacts count: Tower1 and Tower3 within it turn class 0 into 4 and give
// RezistVillage, and a Builder within it makes a class 0 point get StartVillage instead of
// StartVillageEn.
platform::Routine KingdoomPointSeeder::Building() {
    co_await platform::wait(kBuildDelay);
    Activation = 1;
    // Comparing floats exactly works because small whole numbers and their sums are exact. A class
    // without a branch, such as 3 or 30, builds nothing but still leaves Activation at 1.
    const float c = ClassPoint;
    if (c == 0)
        createAt(Team == 0 ? StartVillageEn : StartVillage, Target);
    else if (c == 1)
        createAt(EconomicVillage, Target);
    else if (c == 2)
        createAt(MilitaryVillage, Target);
    else if (c == 4 || c == 5)
        createAt(RezistVillage, Target);
    else if (c == 14 || c == 15) {
        // 14 and 15 are classes 4 and 5 plus the 10 of Tower4, so the base model stays and the
        // addition goes to its own place, TargetAdd.
        createAt(RezistVillage, Target);
        createAt(FarmVillage, TargetAdd);
    } else if (c == 24 || c == 25) {
        createAt(RezistVillage, Target);
        createAt(ProductVillage, TargetAdd);
    }
}

platform::Routine KingdoomPointSeeder::LvL() {
    co_await platform::wait(kLevelDelay);
    // Team is read after the wait, so a point taken within those 3.7 s gets no defender.
    if (Team == 0)
        createAt(DefEnemyUnit, TargetUnit);
    LvLKingdom = engine().store().readInt(state::keys::LvLKingdom, LvLKingdom);
    // Reaching the level exactly is enough: with MapLvL 5, a kingdom level of 5 shows LvLOptimal
    // and 4 shows LvLHigh.
    bool enough = LvLKingdom >= MapLvL;
    setActive(LvLOptimal, enough);
    setActive(LvLHigh, !enough);
}

void KingdoomPointSeeder::reportClass() {
    Kingdoom* kingdom = KingdomA.get() ? KingdomA->getComponent<Kingdoom>() : nullptr;
    // The reference taken in onStart can be empty, for instance if no Kingdoom existed yet, so the
    // search is repeated before giving up.
    if (!kingdom)
        kingdom = engine().findFirst<Kingdoom>();
    if (!kingdom)
        return;
    const float c = ClassPoint;
    // Class 3 has no branch, so the method numbers run one behind from class 4 on: 4 calls Class3
    // and 5 calls Class4.
    if (c == 0)
        kingdom->Class0();
    else if (c == 1)
        kingdom->Class1();
    else if (c == 2)
        kingdom->Class2();
    else if (c == 4)
        kingdom->Class3();
    else if (c == 5)
        kingdom->Class4();
    else if (c == 14)
        kingdom->Class5();
    else if (c == 15)
        kingdom->Class6();
    else if (c == 24)
        kingdom->Class7();
    else if (c == 25)
        kingdom->Class8();
    else if (c == 30)
        kingdom->KingdoomCastlePlayer();
}

// The half second lets tower contacts that come with the Builder reach ClassPoint before it is
// reported.
platform::Routine KingdoomPointSeeder::SendInfo() {
    co_await platform::wait(kReportDelay);
    reportClass();
    startRoutine(DestrKingd(), "DestrKingd");
}

// Acts 0.5 + 2.5 = 3 s after the Builder contact. An EnemyMain outside 1 to 4 leaves operation
// null, and nothing is called.
platform::Routine KingdoomPointSeeder::DestrKingd() {
    co_await platform::wait(kDestroyDelay);
    const char* operation = nullptr;
    if (EnemyMain == 1)
        operation = "RebelDestroy";
    else if (EnemyMain == 2)
        operation = "NortDestroy";
    else if (EnemyMain == 3)
        operation = "ElfDestroy";
    else if (EnemyMain == 4)
        operation = "OrkDestroy";
    if (operation) {
        platform::log::info("the seat '" + object().name() + "' is held: " + operation);
        state::callOnFirst(engine(), "EnemyKingdoomsDiplomancy", operation);
    }
}
