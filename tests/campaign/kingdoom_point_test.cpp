/*
 * Drives the map's point panel directly, by setting the controller's fields and calling its
 * methods, and checks which parts are shown, which battle starts and what is stored. The fixture
 * prepares a level list of six battles, each with a scene of its own, before the campaign loads.
 * An attack subtracts pointLess from BattleScene, stores the result as the level index and opens
 * that level's scene; an index outside the list is refused. The panel keeps its state within a
 * test, so looped cases close or reset it where leftovers would matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "campaign/map_fixture.h"
#include "enemies/enemy_kingdooms_diplomancy.h"
#include "state/stored_keys.h"

using namespace map_fixture;
namespace keys = state::keys;

namespace {

class PointPanelTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // The scene list set below replaces the base fixture's, so it has to start with Campaing
        // again. The levels hold a scene and no formations, which is why an enemy point in the
        // list shows an army size of 0.
        json levels = json::array();
        std::vector<std::string> scenes = {"Campaing"};
        for (int i = 0; i < 6; ++i) {
            std::string name = "Battle " + std::to_string(i);
            levels.push_back({{"scene", name}});
            content.scene(name, json::array({object("Field")}));
            scenes.push_back(name);
        }
        content.write("resources/Level data.json", json{{"levels", levels}}.dump());
        content.setScenes(scenes);
        load();
    }
    void enemyPoint(int battle, float army, float armyClass) {
        point->Team = 0;
        point->BattleScene = battle;
        point->ArmySize = army;
        point->ArmyClass = armyClass;
        point->MapPoint();
    }
};

TEST_F(PointPanelTest, TheResetHidesThePanelAndKeepsTheActionsReady) {
    // pointPanel creates each part active, so a part found off has been switched off by the reset.
    // The parts in `untouched` are left out of the check altogether.
    const std::set<std::string> ready = {"back", "SpyningButt", "SabotageButt", "LeavingButt"};
    const std::set<std::string> untouched = {
        "GuiEnemyArmyPanel", "InfoInvasionButOff", "SpyEfekt", "SabotageEfekt",
        "ArmyHuman",         "ArmyUndeath",        "ArmyOrk",  "ArmyElf"};
    for (const char* part : kPanelParts) {
        if (!untouched.count(part)) {
            EXPECT_EQ(on(std::string("Panel/") + part), ready.count(part) == 1) << part;
        }
    }
}

TEST_F(PointPanelTest, AnEnemyPointShowsItsBattleAndArmy) {
    struct Case {
        float armyClass;
        const char* picture;
    } cases[] = {
        {0, "ArmyHuman"}, {1, "ArmyUndeath"}, {2, "ArmyOrk"}, {3, "ArmyElf"}, {4, "ArmyHuman"}};
    for (const Case& c : cases) {
        enemyPoint(4, 12, c.armyClass);
        EXPECT_TRUE(on("Panel/Canvas"));
        EXPECT_TRUE(on("Panel/CanvasEnemy"));
        EXPECT_TRUE(on("Panel/EnemyGUI"));
        EXPECT_TRUE(on("Panel/PointerButt"));
        EXPECT_FALSE(on("Panel/AllyGUI"));
        EXPECT_EQ(text("Panel/Battle"), "5 ");
        // The guards are counted from the level list (empty formations here), not the map's 12.
        EXPECT_EQ(text("Panel/Army size"), "0 ");
        for (const char* p : {"ArmyHuman", "ArmyUndeath", "ArmyOrk", "ArmyElf"})
            EXPECT_EQ(on(std::string("Panel/") + p), std::string(p) == c.picture) << c.armyClass;
        point->PointExit();
    }
    // A battle the level list does not have keeps the map's figure.
    enemyPoint(99, 7.5f, 0);
    EXPECT_EQ(text("Panel/Army size"), "7.5 ");
}

TEST_F(PointPanelTest, AnOwnPointShowsOnlyItsOwnPart) {
    point->Team = 1;
    point->MapPoint();
    EXPECT_TRUE(on("Panel/AllyGUI"));
    EXPECT_FALSE(on("Panel/CanvasEnemy"));
    EXPECT_FALSE(on("Panel/PointerButt"));
    EXPECT_FALSE(on("Panel/SpyningButt")) << "nothing to spy on at home";
    EXPECT_FALSE(on("Panel/SabotageButt"));
    point->PointExit();
    point->MapPointCastle();
    EXPECT_TRUE(on("Panel/AllyPointGUICastle"));
    EXPECT_FALSE(on("Panel/AllyGUI"));
}

TEST_F(PointPanelTest, VillageUpgradesFollowTheClass) {
    // Offered controls by class, in the order economy, military, balance, farming, production.
    struct Case {
        float cls, upgrading;
        const char* offered;  // '1' offered, '0' greyed out
    } cases[] = {{0, 0, "11000"}, {1, 0, "00100"},  {2, 0, "00100"},  {4, 0, "00011"},
                 {5, 0, "00011"}, {14, 0, "00000"}, {25, 0, "00000"}, {0, 1, "00000"}};
    const char* names[] = {"EconButt", "MilitaButt", "BalanceButt", "FarmingButt", "ProductButt"};
    for (const Case& c : cases) {
        point->PointExit();
        point->Class = c.cls;
        point->Uprgading = c.upgrading;
        point->AllyPoint();
        EXPECT_TRUE(on("Panel/AllyPointGUI"));
        // Position i of the string belongs to names[i]. Each control has a twin ending in Off, and
        // just one of the pair is shown: for class 1, "00100", BalanceButt is on and the other
        // four show their Off twins.
        for (int i = 0; i < 5; ++i) {
            bool offered = c.offered[i] == '1';
            EXPECT_EQ(on(std::string("Panel/") + names[i]), offered) << c.cls << " " << names[i];
            EXPECT_EQ(on(std::string("Panel/") + names[i] + "Off"), !offered)
                << c.cls << " " << names[i];
        }
    }
    // A class off the paths changes no control.
    point->PointExit();
    // Classes 14 and 25 grey all five controls out, while class 30 leaves the Off twins hidden, as
    // the exit before it left them.
    point->Class = 30;
    point->Uprgading = 0;
    point->AllyPoint();
    for (const char* n : names)
        EXPECT_FALSE(on(std::string("Panel/") + n + "Off"));
}

TEST_F(PointPanelTest, CastleUpgradesHaveNoEconomyOrFarming) {
    // For class 2, "g1g", balance is offered and the other two are greyed. An upgrade under way
    // greys all three, even at class 0, where military would be offered.
    struct Case {
        float cls, upgrading;
        const char* offered;  // military, balance, production: '1' offered, 'g' greyed, '0' off
    } cases[] = {{0, 0, "1gg"}, {2, 0, "g1g"}, {5, 0, "gg1"}, {24, 0, "ggg"}, {0, 1, "ggg"}};
    const char* names[] = {"MilitaButt", "BalanceButt", "ProductButt"};
    for (const Case& c : cases) {
        point->PointExit();
        point->Class = c.cls;
        point->Uprgading = c.upgrading;
        point->AllyPointCastle();
        EXPECT_FALSE(on("Panel/EconButt"));
        EXPECT_FALSE(on("Panel/FarmingButtOff"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(on(std::string("Panel/") + names[i]), c.offered[i] == '1') << c.cls;
            EXPECT_EQ(on(std::string("Panel/") + names[i] + "Off"), c.offered[i] == 'g') << c.cls;
        }
    }
}

TEST_F(PointPanelTest, SpyingAndSabotageMakeTheBattleEasier) {
    // Spying and sabotage each take one level off once their effect has run: 4 - 2 = 2, so the
    // attack opens Battle 2 in place of Battle 4.
    enemyPoint(4, 12, 1);
    point->SpyPoint();
    point->SabotagePoint();
    EXPECT_TRUE(on("Panel/SpyEfekt"));
    EXPECT_FALSE(on("Panel/SpyningButt"));
    EXPECT_FALSE(on("Panel/SabotageButt"));
    engine->run(3.6);
    EXPECT_EQ(point->pointLess, 2);
    EXPECT_FALSE(on("Panel/SpyEfekt"));
    EXPECT_TRUE(on("Panel/Point1Detail")) << "undead guards are shown by the first spy picture";
    point->StartBattle();
    engine->run(0.2);
    EXPECT_EQ(store().readInt(keys::Level, -1), 2);
    EXPECT_EQ(engine->activeSceneName(), "Battle 2");
}

TEST_F(PointPanelTest, SpyingRunsEvenWithTheClockStopped) {
    point->MapPointEnemy();
    // With the clock stopped, the spying has to wait on time that the speed factor does not scale;
    // on game time pointLess would stay 0.
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    EXPECT_TRUE(on("Panel/GuiEnemyArmyPanel"));
    EXPECT_FALSE(on("Panel/back"));
    point->SpyPoint();
    engine->run(3.6);
    EXPECT_EQ(point->pointLess, 1);
}

TEST_F(PointPanelTest, AttacksWithoutAValidLevelAreRefusedVisibly) {
    // The first row is refused without the notice, although 5 - 4 = 1 is in the list. The second
    // gives 1 - 2 = -1, below the list, and the third gives 6, just past the last index 5; both
    // show the notice.
    struct Case {
        int battle;
        float less;
        bool refusedNotice;
    } cases[] = {{5, 4, false}, {1, 2, true}, {6, 0, true}};
    for (const Case& c : cases) {
        point->PointExit();
        point->BattleScene = c.battle;
        point->pointLess = c.less;
        point->StartBattle();
        engine->run(0.3);
        EXPECT_EQ(engine->activeSceneName(), "Campaing") << c.battle;
        EXPECT_EQ(store().readInt(keys::Level, -1), -1) << c.battle;
        EXPECT_EQ(on("Panel/AttackRefused"), c.refusedNotice) << c.battle;
    }
    // The text is read after the loop, so it belongs to the last row, where index 6 is named as
    // level 7. Reordering the rows changes what this line must expect.
    EXPECT_NE(text("Panel/Refusal").find("level 7"), std::string::npos) << text("Panel/Refusal");
}

TEST_F(PointPanelTest, AMissingLevelListRefusesTheAttackAndNamesTheFile) {
    // The file goes after the scene has loaded, so the refusal shows that the attack does not rely
    // on a list kept from loading the map.
    std::filesystem::remove(content.path() / "resources/Level data.json");
    platform::LogCapture log;
    point->BattleScene = 0;
    point->StartBattle();
    engine->run(0.3);
    EXPECT_EQ(engine->activeSceneName(), "Campaing");
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Level data.json"));
    EXPECT_TRUE(on("Panel/AttackRefused"));
}

TEST_F(PointPanelTest, ASecondPressDoesNotTakeTheReductionsOffAgain) {
    point->BattleScene = 3;
    point->pointLess = 1;
    point->StartBattle();
    // Taking the reduction off twice would turn 3 into 1 and open Battle 1.
    point->StartBattle();
    engine->run(0.2);
    EXPECT_EQ(store().readInt(keys::Level, -1), 2);
    EXPECT_EQ(engine->activeSceneName(), "Battle 2");
}

TEST_F(PointPanelTest, DiplomaticAttacksRaiseTheGuardsKingdom) {
    // Levels in the order Rebels, North, Elves, Orcs after one attack from a point of the class.
    const std::pair<float, std::array<int, 4>> cases[] = {{0, {0, 1, 0, 0}}, {1, {0, 0, 0, 0}},
                                                          {2, {0, 0, 0, 1}}, {3, {0, 0, 1, 0}},
                                                          {4, {1, 0, 0, 0}}, {7, {0, 0, 0, 0}}};
    auto* relations = engine->findFirst<EnemyKingdoomsDiplomancy>();
    for (auto [armyClass, levels] : cases) {
        relations->DiplomaciZero();
        point->ArmyClass = armyClass;
        point->DiplomaciAtack();
        EXPECT_EQ((std::array<int, 4>{relations->RebelsK, relations->NortK, relations->ElfK,
                                      relations->OrcK}),
                  levels)
            << armyClass;
        // The default of -1 tells a level that was not stored from one stored as 0, which the rows
        // without North expect.
        EXPECT_EQ(store().readInt(state::keys::NortK, -1), levels[1]) << armyClass;
    }
}

TEST_F(PointPanelTest, LeavingReleasesTheGuardsAndProgressPlacesTheMarker) {
    // Class 2 releases one group and class 9 none, so the total of 1 covers both calls. All five
    // enemy fields use the Raiders template, so the count does not show which one was chosen.
    point->ArmyClass = 2;
    point->LeavePoint();
    point->ArmyClass = 9;
    point->LeavePoint();
    point->ProgressStart();
    engine->step(1.0f / 60);
    int raiders = 0, markers = 0;
    for (platform::Object* o : engine->allObjects()) {
        raiders += o->name() == "Raiders(Clone)";
        markers += o->name() == "Marker(Clone)";
    }
    EXPECT_EQ(raiders, 1);
    EXPECT_EQ(markers, 1);
}

TEST_F(PointPanelTest, FoundingIsOfferedOnlyAfterThePointsBattleIsWon) {
    point->PointNumber = 7;
    enemyPoint(2, 10, 0);
    EXPECT_FALSE(on("Panel/FoundVillageButt"));
    point->StartBattle();
    engine->run(0.2);
    EXPECT_EQ(store().readInt(keys::AttackPoint, -1), 7);
    EXPECT_EQ(store().readInt(keys::AttackLevel, -1), 2);

    // Lost: "level" stays at the index.
    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    // Loading the scene again makes a new controller, so the pointer is fetched anew and
    // PointNumber is set once more. The stored values live on across the change.
    point = engine->findFirst<KingdoomPoint>();
    point->PointNumber = 7;
    enemyPoint(2, 10, 0);
    EXPECT_FALSE(on("Panel/FoundVillageButt"));

    // Won: the battle raised "level" past the index; the point stays open from then on.
    store().writeInt(keys::Level, 3);
    // The offer is settled when MapPoint runs, so the panel is closed and opened again after the
    // store changes. Level 3 is now above AttackLevel 2, which counts as a win.
    point->PointExit();
    enemyPoint(2, 10, 0);
    EXPECT_TRUE(on("Panel/FoundVillageButt"));
    // The attack keys now describe another point, yet the offer holds because the win was stored
    // under this point's own number.
    store().writeInt(keys::AttackPoint, 8);
    store().writeInt(keys::Level, 9);
    point->PointExit();
    enemyPoint(2, 10, 0);
    EXPECT_TRUE(on("Panel/FoundVillageButt"));
    EXPECT_EQ(store().readInt(keys::pointWon(7), 0), 1);
}

}  // namespace
