#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/army_losses.h"
#include "campaign/score_main.h"
#include "enemies/enemy_kingdooms_diplomancy.h"
#include "platform/core/engine.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

namespace keys = state::keys;
using nlohmann::json;

namespace {

// An object without components, off by default so that a test can see an action switch it on.
json plain(const std::string& name, bool active = false) {
    return {{"name", name}, {"active", active}};
}

// The map with the army's losses, the kingdom and the objects its actions switch, and the
// relations that tributes reach.
json campaignObjects() {
    json objects = json::array();
    objects.push_back({{"name", "Army losses"}, {"components", {{{"type", "ArmyLosses"}}}}});
    // The component's fields name other objects of the scene, so each name given here needs its
    // object added below.
    objects.push_back({{"name", "Kingdom"},
                       {"components",
                        {{{"type", "Kingdoom"},
                          {"HealBar", "HealBar"},
                          {"HealActivator", "HealActivator"},
                          {"HealEfekt", "HealEfekt"},
                          {"ManaEfekt", "ManaEfekt"},
                          {"NoMoney", "NoMoney"},
                          {"SpySaboEfekt", "SpySaboEfekt"},
                          {"TeleportEfekt", "TeleportEfekt"},
                          {"MainCamera", "MainCamera"}},
                         {{"type", "ScoreMain"}}}}});
    for (const char* name : {"HealBar", "HealActivator", "HealEfekt", "ManaEfekt", "NoMoney",
                             "SpySaboEfekt", "TeleportEfekt"})
        objects.push_back(plain(name));
    // On from the start, so that a test can tell whether an action switched it off.
    objects.push_back(plain("MainCamera", true));
    objects.push_back(
        {{"name", "Relations"}, {"components", {{{"type", "EnemyKingdoomsDiplomancy"}}}}});
    return objects;
}

class KingdomActions : public ::testing::Test {
protected:
    // Both scenes are written before the engine is made from them. None is loaded yet, since the
    // tests fill the store first.
    void SetUp() override {
        content.setScenes({"Campaing", "Title"});
        content.scene("Campaing", campaignObjects());
        // SaveFiles lists the file that starting a new campaign must delete.
        content.scene(
            "Title",
            json::array({{{"name", "Front door"},
                          {"components",
                           {{{"type", "ScoreMain"}, {"SaveFiles", {"SavedPrefabs.txt"}}}}}}}));
        engine = content.engine();
    }
    // Loads the map on a store that holds the treasury, the mana and the battles' losses.
    void load(int money, int mana, int losses) {
        store().writeInt(keys::Money, money);
        store().writeInt(keys::Mana, mana);
        // The army's injury is not written directly: the load derives it from these losses.
        store().writeInt(keys::Losses, losses);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        // The load rebuilds the ceiling from the held points; there are none here.
        store().writeInt(keys::MaxMoney, 100000);
        engine->step(1.0f / 60);
        // A test may load several times, and each load replaces the scene's objects, so the
        // pointer is fetched anew.
        kingdom = engine->findFirst<Kingdoom>();
        ASSERT_NE(kingdom, nullptr);
    }
    bool on(const std::string& name) { return engine->find(name)->activeSelf(); }
    // A missing key gives -999, because 0 and -1 are both values that the tests expect.
    int stored(const char* key) { return store().readInt(key, -999); }
    platform::StoredValues& store() { return engine->store(); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    // Owned by the scene and valid only until the next load.
    Kingdoom* kingdom = nullptr;
};

TEST_F(KingdomActions, HealingChargesOnlyForCyclesThatHaveSomethingToHeal) {
    struct Case {
        bool large;
        int injury, money;
        int paidCycles;
        int moneyAfter;
    };
    const Case cases[] = {
        {false, 200, 200, 1, 120},  // 50 left after the cycle: healed with it
        {false, 400, 400, 2, 240},  // 250 left: worth a second cycle
        {false, 300, 300, 2, 140},  // exactly one cycle's amount left is a cycle's work
        {false, 160, 200, 1, 120},  // 10 left: healed with the cycle
        {false, 9, 200, 0, 200},    // too little to treat
        {true, 1200, 2000, 2, 1000},
        {true, 1000, 2000, 2, 1000},  // 500 left: the same for the large cure
        {true, 510, 2000, 1, 1500},   // 10 left
    };
    for (const Case& c : cases) {
        load(c.money, 0, c.injury);
        EXPECT_EQ(kingdom->ArmyInjury, c.injury);
        EXPECT_EQ(on("HealActivator"), c.injury > 9) << "the heal offer at start";
        if (c.large)
            kingdom->HealArmyB();
        else
            kingdom->HealArmyA();
        engine->run(4.5 * 3);
        EXPECT_EQ(stored(keys::Money), c.moneyAfter) << c.injury;
        EXPECT_EQ(stored(keys::ArmyInjury), c.injury < 10 ? c.injury : 0) << c.injury;
        EXPECT_FALSE(on("HealBar")) << c.injury;
        EXPECT_FALSE(on("HealEfekt")) << c.injury;
        if (c.injury >= 10) {
            EXPECT_EQ(stored(keys::Losses), 0) << "the next load keeps the army healed";
            EXPECT_EQ(c.money - c.moneyAfter, c.paidCycles * (c.large ? 500 : 80));
        }
    }
}

TEST_F(KingdomActions, AHealThatCannotBePaidShowsTheOfferAgain) {
    load(100, 0, 400);
    kingdom->HealArmyA();
    // The bar and the offer take turns: the bar is on while a cycle runs, the offer while one can
    // be chosen.
    EXPECT_TRUE(on("HealBar"));
    EXPECT_FALSE(on("HealActivator"));
    // Just past the end of the first cycle of 4.5 seconds.
    engine->run(4.6);
    // 250 left, but only 20 coins: the second cycle is offered, not started.
    EXPECT_EQ(stored(keys::ArmyInjury), 250);
    EXPECT_EQ(stored(keys::Money), 20);
    EXPECT_TRUE(on("HealActivator"));
    EXPECT_FALSE(on("HealBar"));
}

TEST_F(KingdomActions, SpyingNeedsTwentyManaAndOneHundredCoins) {
    // The coins suffice but the mana is one short, so neither may be charged.
    load(100, 19, 0);
    kingdom->SpyPoint();
    EXPECT_EQ(stored(keys::Money), 100);
    EXPECT_EQ(stored(keys::Mana), 19);
    store().writeInt(keys::Mana, 20);
    // The step between the write and the call lets the kingdom take up the new mana.
    engine->step(1.0f / 60);
    kingdom->SpyPoint();
    // Exactly 100 coins and 20 mana are enough, and both are used up.
    EXPECT_EQ(stored(keys::Money), 0);
    EXPECT_EQ(stored(keys::Mana), 0);
    EXPECT_TRUE(on("SpySaboEfekt"));
    engine->run(2.6);
    EXPECT_FALSE(on("SpySaboEfekt"));
}

TEST_F(KingdomActions, TheManaWellFillsManaToTheCeilingAfterFourAndAHalfSeconds) {
    load(0, 5, 0);
    kingdom->ManaReg();
    EXPECT_TRUE(on("ManaEfekt"));
    // The two checks, at 4.4 and 4.6 seconds, enclose the moment of the refill. Until then the
    // mana must not move.
    engine->run(4.4);
    EXPECT_EQ(stored(keys::Mana), 5);
    engine->run(0.2);
    EXPECT_EQ(stored(keys::Mana), 100);
    EXPECT_FALSE(on("ManaEfekt"));
}

TEST_F(KingdomActions, TributesAndTimeArePaidBeforeTheRelationsHearOfThem) {
    // Written before the load, so that the relations start out from 3.
    store().writeInt(keys::RebelsK, 3);
    load(299, 0, 0);
    // One coin short: the notice appears, and both the money and the relation stay untouched.
    kingdom->RebelsTribute(300);
    EXPECT_TRUE(on("NoMoney"));
    EXPECT_EQ(stored(keys::Money), 299);
    EXPECT_EQ(stored(keys::RebelsK), 3);

    // Switched off by hand, so that the next check shows the paid tribute does not raise it again.
    engine->find("NoMoney")->setActive(false);
    // Paying with the very last coin is allowed and lowers the value from 3 to 2.
    kingdom->RebelsTribute(299);
    EXPECT_FALSE(on("NoMoney"));
    EXPECT_EQ(stored(keys::Money), 0);
    EXPECT_EQ(stored(keys::RebelsK), 2);

    store().writeInt(keys::Money, 500);
    store().writeInt(keys::NPercent, 75);
    auto* relations = engine->findFirst<EnemyKingdoomsDiplomancy>();
    // The percentage is held in the store and in the component's own field, so both are set to 75
    // before the step.
    relations->NPercent = 75;
    engine->step(1.0f / 60);
    kingdom->BackTimeInvsion(200);
    // The price of 200 leaves 300 coins, and the percentage drops by 30, from 75 to 45.
    EXPECT_EQ(stored(keys::Money), 300);
    EXPECT_EQ(stored(keys::NPercent), 45);
}

TEST_F(KingdomActions, TheCameraStaysWhenNoEnemyArmyIsOnTheMap) {
    load(0, 0, 0);
    // The effect plays and ends, but the map has no enemy army, so the view must not be switched.
    kingdom->MainCamOff();
    EXPECT_TRUE(on("TeleportEfekt"));
    engine->run(2.0);
    EXPECT_FALSE(on("TeleportEfekt"));
    EXPECT_TRUE(on("MainCamera"));
}

TEST_F(KingdomActions, NoInjurClearsTheInjuryAndTheLosses) {
    load(0, 0, 300);
    // Both values must go: an injury cleared alone would return from the losses at the next load.
    kingdom->NoInjur(0);
    EXPECT_EQ(stored(keys::ArmyInjury), 0);
    EXPECT_EQ(stored(keys::Losses), 0);
}

TEST_F(KingdomActions, ANewCampaignFromTheTitleClearsTheOldOne) {
    // Each value set here differs from the one expected after the reset, so a key left alone is
    // noticed.
    store().writeInt(keys::Money, 900);
    store().writeInt(keys::Mana, 80);
    store().writeInt(keys::Losses, 300);
    store().writeInt(keys::OrcK, 4);
    store().writeInt(keys::EPercent, 66);
    store().writeInt(keys::BattleWin, 7);
    store().writeInt(keys::pointWon(3), 1);
    store().writeInt(keys::pointWon(12), 1);
    store().writeInt(keys::AttackPoint, 3);
    store().writeInt(keys::slotMana('A'), 12);
    engine->saveFiles().writeInt("SavedPrefabs.txt", "prefabCount", 2);
    engine->loadScene("Title");
    engine->step(1.0f / 60);
    // The checks follow without a step, so the whole reset has to happen inside this call.
    engine->findFirst<ScoreMain>()->StartGame();
    EXPECT_EQ(stored(keys::Money), 0);
    // Not everything returns to zero: mana starts at 35, the rebels' value at 1, and the attack
    // point at -1.
    EXPECT_EQ(stored(keys::Mana), 35);
    EXPECT_EQ(stored(keys::Losses), 0);
    EXPECT_EQ(stored(keys::OrcK), 0);
    EXPECT_EQ(stored(keys::RebelsK), 1);
    EXPECT_EQ(stored(keys::EPercent), 0);
    EXPECT_EQ(stored(keys::BattleWin), 0);
    EXPECT_EQ(stored(keys::pointWon(3).c_str()), 0)
        << "no point of the old campaign may be founded";
    EXPECT_EQ(stored(keys::pointWon(12).c_str()), 0);
    EXPECT_EQ(stored(keys::AttackPoint), -1);
    EXPECT_EQ(stored(keys::slotMana('A').c_str()), 0) << "the amulet is empty";
    EXPECT_FALSE(engine->saveFiles().exists("SavedPrefabs.txt"));
}

}  // namespace
