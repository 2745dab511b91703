/*
 * Checks how a map point reacts when tagged objects enter its trigger: its class and the figures
 * it reports to the kingdom, the models it builds, its markers and the panel it opens. A test
 * builds the point from JSON with a few fields overridden, loads a fresh campaign scene and sends
 * contacts by tag. Loading again replaces the engine, so loops over cases do not carry a point's
 * state from one row to the next.
 */
#include <gtest/gtest.h>

#include "campaign/kingdoom_point_seeder.h"
#include "campaign/map_fixture.h"
#include "enemies/enemy_kingdooms_diplomancy.h"
#include "state/stored_keys.h"

using namespace map_fixture;
namespace keys = state::keys;

namespace {

// The defaults give a complete point and `fields` is merged over them last, so a test names just
// what differs. Several model fields share the Village and Farm templates, so a count tells how
// many were built but not which field supplied them.
json seeder(json fields) {
    json point = {{"type", "KingdoomPointSeeder"},
                  {"MapMarker", "Point/Marker"},
                  {"EnemyPrefab", "Point/Enemy camp"},
                  {"AllyHranice", "Point/Border"},
                  {"LvLOptimal", "Point/Level fine"},
                  {"LvLHigh", "Point/Level too high"},
                  {"Target", "Point/Target"},
                  {"TargetAdd", "Point/Target add"},
                  {"TargetUnit", "Point/Target unit"},
                  {"StartVillageEn", "Village"},
                  {"StartVillage", "Village"},
                  {"EconomicVillage", "Village"},
                  {"MilitaryVillage", "Village"},
                  {"RezistVillage", "Village"},
                  {"FarmVillage", "Farm"},
                  {"ProductVillage", "Farm"},
                  {"DefEnemyUnit", "Guard"}};
    point.update(fields);
    json o = object("Point", json::array({point}));
    o["position"] = {10, 0, 5};
    o["children"] = json::array();
    for (const char* c : {"Marker", "Enemy camp", "Border", "Level fine", "Level too high",
                          "Target", "Target add", "Target unit"})
        o["children"].push_back(object(c));
    return o;
}

class SeederTest : public MapTest {
protected:
    void loadPoint(json fields) {
        load(json::array({seeder(std::move(fields))}));
        seed = engine->findFirst<KingdoomPointSeeder>();
    }
    int count(const std::string& name) {
        int n = 0;
        for (platform::Object* o : engine->allObjects())
            n += o->name() == name;
        return n;
    }
    KingdoomPointSeeder* seed = nullptr;
};

TEST_F(SeederTest, TowersRaiseTheClassAndTheBuilderReportsItHalfASecondLater) {
    // The classes fit tower values of 1, 2, 3, 10 and 20 added to the start: 2 + 3 + 10 = 15 in
    // the second row, 5 + 20 = 25 in the fourth. The figures depend on the class reached and not
    // on the route, so Tower1 with Tower3 and Tower2 twice both report class 4.
    struct Case {
        std::vector<std::string> towers;
        float start;
        float cls;
        int strength, income, ceiling;
        int powerBonus;
    } cases[] = {
        {{"Tower1", "Tower3"}, 0, 4, 150, 13, 250, 500},
        {{"Tower2", "Tower3", "Tower4"}, 0, 15, 200, 15, 250, 0},
        {{}, 0, 0, 100, 10, 150, 500},
        {{"Tower5"}, 5, 25, 150, 20, 250, 0},
        {{"Tower2", "Tower2"}, 0, 4, 150, 13, 250, 500},  // off the paths, but the class is 4
        {{"Tower1", "Tower2"}, 0, 3, 0, 0, 0, 500},       // 3 is no class: nothing reported
    };
    for (const Case& c : cases) {
        loadPoint({{"ClassPoint", c.start}});
        for (const std::string& t : c.towers)
            touch("Point", t);
        touch("Point", "Builder");
        EXPECT_EQ(seed->ClassPoint, c.cls);
        EXPECT_EQ(seed->Team, 1);
        EXPECT_FALSE(on("Point/Marker"));
        engine->run(0.45);
        EXPECT_EQ(kingdom->Kingdom, 0) << "not before half a second";
        engine->run(0.1);
        EXPECT_EQ(kingdom->Kingdom, c.strength) << c.cls;
        EXPECT_EQ(kingdom->Taxes, c.income) << c.cls;
        EXPECT_EQ(kingdom->MaxMoney, c.ceiling) << c.cls;
        // The Statistics object is loaded only with partners; without this condition find would
        // have nothing to dereference.
        if (partners) {
            EXPECT_EQ(doubles::playerPower(*engine->find("Statistics")), c.powerBonus) << c.cls;
        }
    }
}

TEST_F(SeederTest, TheCastleReportsItselfAndBuildsNoVillage) {
    loadPoint({{"ClassPoint", 30}, {"Team", 1}});
    // For other classes this contact starts a village, so the zero count below is due to class 30
    // and not to a missing contact.
    touch("Point", "BuildPlace");
    touch("Point", "Builder");
    engine->run(0.6);
    EXPECT_EQ(kingdom->Kingdom, 1300);
    EXPECT_EQ(kingdom->MaxMoney, 250);
    EXPECT_EQ(count("Village(Clone)"), 0);
    EXPECT_EQ(seed->Activation, 1);
}

TEST_F(SeederTest, AHeldSeatDestroysItsKingdomThreeSecondsAfterTheBuilder) {
    // Each kingdom's march is its percent timer; a destroyed kingdom's timer stops.
    const char* ticks[] = {"AddPointRebel", "AddPointNort", "AddPointElf", "AddPointOrc"};
    // Seat 0 holds no kingdom, so all four timers go on; seats 1 to 4 match ticks[seat - 1]. With
    // seat 2, only k = 1, AddPointNort, has stopped at 3.1 s.
    for (int seat = 0; seat <= 4; ++seat) {
        loadPoint({{"EnemyMain", seat}});
        auto* relations = engine->findFirst<EnemyKingdoomsDiplomancy>();
        relations->RebelsK = relations->NortK = relations->ElfK = relations->OrcK = 1;
        touch("Point", "Builder");
        engine->run(2.9);
        for (const char* tick : ticks)
            EXPECT_TRUE(relations->hasTimer(tick)) << seat << " " << tick;
        engine->run(0.2);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(relations->hasTimer(ticks[k]), k + 1 != seat) << seat << " " << ticks[k];
    }
}

TEST_F(SeederTest, TheFirstContactBuildsTheModelForClassAndSide) {
    struct Case {
        float cls;
        int team;
        int villages, farms;
    } cases[] = {{0, 0, 1, 0},  {0, 1, 1, 0},  {2, 1, 1, 0},
                 {14, 1, 1, 1}, {24, 1, 1, 1}, {7, 1, 0, 0}};
    for (const Case& c : cases) {
        loadPoint({{"ClassPoint", c.cls}, {"Team", c.team}});
        touch("Point", "BuildPlace");
        EXPECT_EQ(on("Point/Enemy camp"), c.team == 0);
        // The second contact comes 0.3 s after the first, so the count is taken 0.9 s after the
        // first contact and 0.6 s after the second.
        engine->run(0.3);
        touch("Point", "BuildPlace");  // again before the model stands: still one model
        engine->run(0.6);
        EXPECT_EQ(count("Village(Clone)"), c.villages) << c.cls;
        EXPECT_EQ(count("Farm(Clone)"), c.farms) << c.cls;
        touch("Point", "BuildPlace", platform::Engine::TriggerPhase::Leave);
        EXPECT_FALSE(on("Point/Enemy camp"));
        touch("Point", "BuildPlace");
        engine->run(0.6);
        EXPECT_EQ(count("Village(Clone)"), c.villages) << "built once a load";
    }
}

TEST_F(SeederTest, TheLevelMarkerComparesTheKingdomLevel) {
    for (int kingdomLevel : {2, 3}) {
        loadPoint({{"MapLvL", 3}});
        store().writeInt(keys::LvLKingdom, kingdomLevel);
        touch("Point", "BuildPlace");
        engine->run(3.6);
        // FirstStart has written the kingdom's own level by now; put the case back.
        store().writeInt(keys::LvLKingdom, kingdomLevel);
        // The marker gets 0.3 s to follow the level just written. Equal levels count as fine: a
        // point of level 3 is fine for a kingdom of level 3 and too high for one of level 2.
        engine->run(0.3);
        EXPECT_EQ(on("Point/Level fine"), kingdomLevel >= 3);
        EXPECT_EQ(on("Point/Level too high"), kingdomLevel < 3);
        EXPECT_EQ(count("Guard(Clone)"), 1) << "an enemy point gets its defender";
    }
}

TEST_F(SeederTest, TheHeroOpensAndClosesThePanelOfItsKind) {
    loadPoint({{"Level", 4}, {"ArmySize", 30}, {"EnemyTip", 3}, {"ClassPoint", 0}});
    touch("Point", "Player");
    EXPECT_TRUE(on("Panel/CanvasEnemy"));
    // Level is an index from 0 and the label shows it one higher, so 4 reads as "5 " with its
    // trailing space. EnemyTip arrives as the panel's ArmyClass.
    EXPECT_EQ(point->BattleScene, 4);
    EXPECT_EQ(point->ArmyClass, 3);
    EXPECT_EQ(text("Panel/Battle"), "5 ");
    EXPECT_FALSE(on("Point/Border"));
    touch("Point", "Player", platform::Engine::TriggerPhase::Leave);
    EXPECT_FALSE(on("Panel/Canvas"));

    // An own point of class 30 opens the castle panel. Its border shows while the hero is there,
    // whereas the enemy point above left its border off.
    loadPoint({{"Team", 1}, {"kingdomPoints", 1}, {"ClassPoint", 30}});
    touch("Point", "Player");
    EXPECT_TRUE(on("Panel/AllyPointGUICastle"));
    EXPECT_TRUE(on("Point/Border"));
    touch("Point", "Player", platform::Engine::TriggerPhase::Leave);
    EXPECT_FALSE(on("Point/Border"));
}

TEST_F(SeederTest, AnUpgradeMarkerGreysTheChoicesOut) {
    loadPoint({{"Team", 1}});
    // The upgrade contact comes before the hero's, and the panel's flag is checked after both.
    // AllyPoint then reads that flag to choose the greyed controls.
    touch("Point", "Uprgade");
    touch("Point", "Player");
    EXPECT_EQ(point->Uprgading, 1);
    point->AllyPoint();
    EXPECT_TRUE(on("Panel/EconButtOff"));
    EXPECT_FALSE(on("Panel/EconButt"));
}

}  // namespace
