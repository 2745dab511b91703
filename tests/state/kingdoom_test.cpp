/*
 * Drives the campaign scene's kingdom through its operations, its repeating timer and the stored
 * values, and checks the fields, the store and the labels that result. The fixture builds a small
 * scene, loads it and steps one frame, so a test starts with a kingdom that has written its
 * starting values. The store outlives a load of the scene while the component is built anew, so
 * the reload tests can tell rebuilt figures from added ones. Calls into other behaviours land in
 * real ones or in doubles that write to one process-wide list, emptied before each test.
 */
#include "state/kingdoom.h"

#include <gtest/gtest.h>

#include "hero/rune_unlock.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/partner_doubles.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

namespace keys = state::keys;
using nlohmann::json;

namespace {

// A campaign scene with the kingdom, its money label and start panel, and the doubles of the
// partners it calls.
json campaignObjects(bool withPartners) {
    json objects = json::array();
    objects.push_back(
        {{"name", "Relations"}, {"components", {{{"type", "EnemyKingdoomsDiplomancy"}}}}});
    // MoneyText, MaxMoneyText and StartInfo hold object names, so each must match the name of an
    // object pushed below.
    objects.push_back({{"name", "Kingdom"},
                       {"components",
                        {{{"type", "Kingdoom"},
                          {"MoneyText", "Money"},
                          {"MaxMoneyText", "Ceiling"},
                          {"StartInfo", "StartInfo"}}}}});
    objects.push_back({{"name", "Money"}, {"components", {{{"type", "Label"}}}}});
    objects.push_back({{"name", "Ceiling"}, {"components", {{{"type", "Label"}}}}});
    // Starts hidden, so finding it active later shows that the kingdom opened it.
    objects.push_back({{"name", "StartInfo"}, {"active", false}});
    // The relations stay in the scene either way; without partners only the runes, the statistics
    // and the enemy army are left out.
    if (withPartners) {
        objects.push_back({{"name", "Runes"}, {"components", {{{"type", "RuneUnlock"}}}}});
        objects.push_back({{"name", "Statistics"}, {"components", {{{"type", "InfoTabS"}}}}});
        objects.push_back(
            {{"name", "Enemy army"}, {"components", {{{"type", "DamageManagerEnemy"}}}}});
    }
    return objects;
}

class KingdomTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the scene loads: the first call registers the doubles, and the scene
        // names their types.
        partners = doubles::available();
        // Emptied before the load, so calls made while the scene starts still count for this test.
        doubles::calls().clear();
        content.setScenes({"Campaing"});
        content.scene("Campaing", campaignObjects(partners));
        engine = content.engine();
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        kingdom = engine->findFirst<Kingdoom>();
        ASSERT_NE(kingdom, nullptr);
    }
    platform::StoredValues& store() { return engine->store(); }
    std::string moneyLabel() {
        return engine->find("Money")->getComponent<platform::Label>()->text;
    }

    // Puts the treasury and ceiling in the store (the kingdom's source of truth) and lets one
    // frame read them.
    void setTreasury(int money, int ceiling, int taxes) {
        store().writeInt(keys::Money, money);
        store().writeInt(keys::MaxMoney, ceiling);
        engine->step(1.0f / 60);
        // The income is set on the component itself, not through the store like the other two.
        kingdom->Taxes = taxes;
    }

    // Declared before the engine made from it, so it is destroyed after that engine.
    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    // Borrowed from the scene SetUp loaded; a test that loads the scene again looks the kingdom up
    // afresh.
    Kingdoom* kingdom = nullptr;
    bool partners = false;
};

TEST_F(KingdomTest, CreationRebuildsStrengthAndCeilingFromNothing) {
    EXPECT_EQ(kingdom->Kingdom, 0);
    EXPECT_EQ(kingdom->Taxes, 0);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().readInt(keys::Kingdom, -1), 0);
    EXPECT_EQ(store().readInt(keys::MaxMoney, -1), 0);
    EXPECT_EQ(store().readInt(keys::ManaMax, -1), 100);
    EXPECT_TRUE(kingdom->hasTimer("AddTax"));
}

struct TaxCase {
    const char* what;
    int money, ceiling, taxes;
    int afterTick;
};

// A tick adds the income while the treasury is at or below the ceiling, then cuts any excess: 90 +
// 40 = 130 becomes 100, and -30 + 40 = 10 stays as it is.
TEST_F(KingdomTest, ATaxTickNeverLeavesTheTreasuryAboveTheCeiling) {
    const TaxCase cases[] = {
        {"below the ceiling, capped", 90, 100, 40, 100},
        {"at the ceiling: adds, then cuts back", 100, 100, 40, 100},
        {"above the ceiling: no income, cut back", 101, 100, 40, 100},
        {"well below the ceiling", 20, 500, 40, 60},
        {"negative treasury gets its income", -30, 100, 40, 10},
    };
    for (const TaxCase& c : cases) {
        setTreasury(c.money, c.ceiling, c.taxes);
        kingdom->AddTax();
        EXPECT_EQ(kingdom->Money, c.afterTick) << c.what;
        EXPECT_EQ(store().readInt(keys::Money, 0), c.afterTick) << c.what;
        // Read before another frame runs: the tick writes the bare number, while the frame's
        // refresh adds a trailing blank.
        EXPECT_EQ(moneyLabel(), std::to_string(c.afterTick)) << c.what;
    }
}

// AddCoin compares the treasury before the addition, not the sum, with the ceiling. At 100 of 100
// the whole 500 goes in, giving 600; only the next tick brings that down to 100.
TEST_F(KingdomTest, CoinsAboveTheCeilingLastUntilTheNextTick) {
    setTreasury(100, 100, 40);
    kingdom->AddCoin(500);
    EXPECT_EQ(store().readInt(keys::Money, 0), 600);
    kingdom->AddCoin(500);  // above the ceiling now: dropped
    EXPECT_EQ(store().readInt(keys::Money, 0), 600);
    kingdom->AddTax();
    EXPECT_EQ(store().readInt(keys::Money, 0), 100);

    // One coin over the ceiling is enough for the whole amount to be dropped.
    setTreasury(101, 100, 40);
    kingdom->AddCoin(50);
    EXPECT_EQ(store().readInt(keys::Money, 0), 101);
}

// LessCoin has no floor: 20 - 50 leaves -30, and the next tick's 40 lifts it to 10.
TEST_F(KingdomTest, ChargesAreNeverRefused) {
    setTreasury(20, 100, 40);
    kingdom->LessCoin(50);
    EXPECT_EQ(store().readInt(keys::Money, 0), -30);
    engine->step(1.0f / 60);
    EXPECT_EQ(moneyLabel(), "-30 ");  // the frame's refresh carries the blank
    kingdom->AddTax();
    EXPECT_EQ(store().readInt(keys::Money, 0), 10);
}

TEST_F(KingdomTest, TheTimerTicksEveryFiveSeconds) {
    // Stores an explicit 0, because the field itself starts at 100.
    store().writeInt(keys::Money, 0);
    kingdom->Class0();  // income 10, ceiling 150
    // SetUp's frame and these 4.9 s stay just short of the first tick; the next 0.2 s cross it.
    // The last 10 s hold two more ticks, so three incomes of 10 make 30, well under the ceiling of
    // 150.
    engine->run(4.9);
    EXPECT_EQ(store().readInt(keys::Money, 0), 0);
    engine->run(0.2);
    EXPECT_EQ(store().readInt(keys::Money, 0), 10);
    engine->run(10.0);
    EXPECT_EQ(store().readInt(keys::Money, 0), 30);
}

// The three numbers are what one call adds, not the totals after it.
struct ClassCase {
    const char* report;  // the operation a held point calls
    int strength, income, ceiling;
};

TEST_F(KingdomTest, EachPointClassAddsItsShare) {
    const ClassCase cases[] = {
        {"Class0", 100, 10, 150}, {"Class1", 100, 10, 200}, {"Class2", 150, 10, 150},
        {"Class3", 150, 13, 250}, {"Class4", 200, 13, 200}, {"Class5", 150, 15, 300},
        {"Class6", 200, 15, 250}, {"Class7", 150, 20, 250}, {"Class8", 150, 20, 250},
    };
    for (const ClassCase& c : cases) {
        // The points pile up on one kingdom through the loop, so each case is measured from the
        // values just before its call: Class1 after Class0 moves the strength from 100 to 200 and
        // the ceiling from 150 to 350.
        int strength = kingdom->Kingdom, income = kingdom->Taxes, ceiling = kingdom->MaxMoney;
        ASSERT_TRUE(platform::callOperation(*kingdom, c.report, platform::Argument::none()));
        EXPECT_EQ(kingdom->Kingdom - strength, c.strength) << c.report;
        EXPECT_EQ(kingdom->Taxes - income, c.income) << c.report;
        EXPECT_EQ(kingdom->MaxMoney - ceiling, c.ceiling) << c.report;
        EXPECT_EQ(store().readInt(keys::Kingdom, 0), kingdom->Kingdom);
        EXPECT_EQ(store().readInt(keys::MaxMoney, 0), kingdom->MaxMoney);
    }
}

TEST_F(KingdomTest, AFreshInstallStoresTheCastlesBonusAtOnce) {
    kingdom->KingdoomCastlePlayer();
    engine->step(1.0f / 60);
    // The field's 100 and the castle's 100, stored at once so no reader sees an empty treasury.
    EXPECT_EQ(kingdom->Money, 200);
    EXPECT_EQ(store().readInt(keys::Money, -1), 200);
    EXPECT_EQ(kingdom->MaxMoney, 250);
    EXPECT_EQ(kingdom->Kingdom, 1300);
    engine->run(5.0);
    // 200 is below the ceiling of 250; the income of 40 takes it there and no further.
    EXPECT_EQ(store().readInt(keys::Money, -1), 240);
    // Once a treasury is stored, the castle's bonus at the next load leaves it alone.
    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    // The stored 240 has to survive; a second bonus of 100 would make it 340.
    engine->findFirst<Kingdoom>()->KingdoomCastlePlayer();
    EXPECT_EQ(store().readInt(keys::Money, -1), 240);
}

struct LevelCase {
    std::vector<const char*> points;  // the operations of the held points
    int strength;
    int level;
    bool startPanel;
    int runeUnlocks;  // the castle's own and one per threshold from 1450 on
};

// The strength is the castle's 1300 plus the shares of the points, such as 1300 + 200 + 100 =
// 1600, and the level is the number of thresholds it reaches. Level 0, the castle alone, is the
// case that opens the panel.
TEST_F(KingdomTest, FirstStartCountsTheLevelAndOpensTheStartPanelForTheCastleAlone) {
    if (!partners)
        GTEST_SKIP() << "the kingdom's partners are not in this build";
    const LevelCase cases[] = {
        {{"KingdoomCastlePlayer"}, 1300, 0, true, 1},
        {{"KingdoomCastlePlayer", "Class0"}, 1400, 1, false, 1},
        {{"KingdoomCastlePlayer", "Class0", "Class2"}, 1550, 2, false, 2},
        {{"KingdoomCastlePlayer", "Class4", "Class0"}, 1600, 3, false, 3},
    };
    for (const LevelCase& c : cases) {
        doubles::calls().clear();
        // Stored anew for each case, since the castle-only case sets it to 0 and the store carries
        // over to the next load.
        store().writeInt(keys::EPercent, 50);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        Kingdoom* k = engine->findFirst<Kingdoom>();
        // The points report before the run below, because the level is counted there from the
        // strength they add up to.
        for (const char* report : c.points)
            platform::callOperation(*k, report, platform::Argument::none());
        engine->run(3.6);
        EXPECT_EQ(k->Kingdom, c.strength);
        EXPECT_EQ(k->LvLKingdom, c.level) << c.strength;
        EXPECT_EQ(store().readInt(keys::LvLKingdom, -1), c.level) << c.strength;
        EXPECT_EQ(engine->find("StartInfo")->activeSelf(), c.startPanel) << c.strength;
        // The invasion percents start again only while the castle stands alone.
        EXPECT_EQ(store().readInt(keys::EPercent, -1), c.startPanel ? 0 : 50) << c.strength;
        EXPECT_EQ(engine->findFirst<RuneUnlock>()->Unlock, c.runeUnlocks) << c.strength;
    }
}

TEST_F(KingdomTest, TheTopLevelNeedsAllTwentyTwoThresholds) {
    kingdom->KingdoomCastlePlayer();
    // Goes in through the store, which a frame reads into the field before the level is counted;
    // 3500 is enough to reach the last threshold.
    store().writeInt(keys::Kingdom, 3500);
    engine->run(3.6);
    EXPECT_EQ(kingdom->LvLKingdom, 22);
}

TEST_F(KingdomTest, ANewCampaignClearsTreasuryCeilingInjuryManaAndLevel) {
    kingdom->KingdoomCastlePlayer();
    // Values other than 0 go in first, so the zeros checked after StartCampaing are known to come
    // from it.
    store().writeInt(keys::Money, 180);
    store().writeInt(keys::ArmyInjury, 70);
    store().writeInt(keys::Mana, 90);
    engine->run(3.6);
    kingdom->StartCampaing();
    EXPECT_EQ(store().readInt(keys::Money, -1), 0);
    EXPECT_EQ(store().readInt(keys::MaxMoney, -1), 0);
    EXPECT_EQ(store().readInt(keys::ArmyInjury, -1), 0);
    // Mana goes back to 35, not to 0 like the treasury and the injury.
    EXPECT_EQ(store().readInt(keys::Mana, -1), 35);
    EXPECT_EQ(store().readInt(keys::ManaMax, -1), 100);
    EXPECT_EQ(store().readInt(keys::LvLKingdom, -1), 0);
    EXPECT_EQ(kingdom->Kingdom, 1300);  // strength and income stay until the next load
    // Statistics::info is set only when the double was registered, so it tells which of the two
    // the scene got. Only the double records its calls; the real one is checked by the totals it
    // clears.
    if (partners && doubles::Statistics::info) {
        EXPECT_EQ(doubles::callCount("InfoTabS.RestartGame"), 1);
    } else if (partners) {
        // The real statistics: the new campaign clears their totals.
        EXPECT_EQ(store().readInt(keys::BattleWin, -1), 0);
        EXPECT_EQ(store().readInt(keys::UnitDeployed, -1), 0);
    }

    // With the ceiling at 0 every tick adds the income and cuts back to 0, and coins last only
    // until that tick.
    engine->run(1.5);
    EXPECT_EQ(store().readInt(keys::Money, -1), 0);
    // Accepted because a treasury of 0 is not above a ceiling of 0; the 5 s that follow hold a
    // tick, which removes the coins again.
    kingdom->AddCoin(100);
    EXPECT_EQ(store().readInt(keys::Money, -1), 100);
    engine->run(5.0);
    EXPECT_EQ(store().readInt(keys::Money, -1), 0);
}

TEST_F(KingdomTest, ArmyAddLowersTheInjuryWithoutAFloor) {
    store().writeInt(keys::ArmyInjury, 30);
    // This frame carries the stored 30 into the kingdom; ArmyAdd then takes off 100, giving -70.
    engine->step(1.0f / 60);
    kingdom->ArmyAdd();
    EXPECT_EQ(store().readInt(keys::ArmyInjury, 0), -70);
}

TEST_F(KingdomTest, FloatHPHandsTheStrengthToTheEnemyArmy) {
    if (!partners)
        GTEST_SKIP() << "the real rune and relation behaviours are in this build";
    kingdom->KingdoomCastlePlayer();
    kingdom->FloatHP();
    // The real army or its double, whichever this build has.
    platform::Behaviour* army = engine->find("Enemy army")->getComponent("DamageManagerEnemy");
    ASSERT_NE(army, nullptr);
    // HP is reached by its field name, since the double and the real army share no C++ type that
    // declares it.
    EXPECT_EQ(army->type().field("HP")->write(army).get<float>(), 1300.0f);
}

TEST_F(KingdomTest, CallsIntoAbsentPartnersDoNothing) {
    // Overwrites the scene SetUp wrote, so the load below brings up a kingdom without those three
    // partners.
    content.scene("Campaing", campaignObjects(false));
    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    Kingdoom* k = engine->findFirst<Kingdoom>();
    // Created after the load, so it covers the three calls and the run, not the start of the
    // scene.
    platform::LogCapture log;
    k->KingdoomCastlePlayer();
    k->FloatHP();
    k->StartCampaing();
    engine->run(3.6);
    EXPECT_TRUE(doubles::calls().empty());
    EXPECT_FALSE(log.contains(platform::LogLevel::Error, ""));
    // The level count and the start panel work without the partners.
    EXPECT_TRUE(engine->find("StartInfo")->activeSelf());
}

// Stored state across loads of the campaign scene.
TEST_F(KingdomTest, TwoReloadsRebuildStrengthAndCeilingInsteadOfAddingThem) {
    // Looks the kingdom up on each call, because every load replaces it.
    auto registerPoints = [&] {
        Kingdoom* k = engine->findFirst<Kingdoom>();
        k->KingdoomCastlePlayer();
        k->Class3();
    };
    registerPoints();
    engine->run(1.0);
    int strength = store().readInt(keys::Kingdom, 0);
    int ceiling = store().readInt(keys::MaxMoney, 0);
    // The castle's 1300 and Class3's 150; the ceiling is 250 + 250. Shares added on top of the
    // stored figures would give 2900 and 1000 after the first reload.
    EXPECT_EQ(strength, 1450);
    EXPECT_EQ(ceiling, 500);
    for (int reload = 0; reload < 2; ++reload) {
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        registerPoints();
        engine->run(1.0);
        EXPECT_EQ(store().readInt(keys::Kingdom, 0), strength);
        EXPECT_EQ(store().readInt(keys::MaxMoney, 0), ceiling);
    }
    // Nothing ever writes "Spell".
    EXPECT_EQ(store().readInt(keys::Spell, 0), 0);
}

}  // namespace

namespace {

// Both minimums are inclusive and equal the price, so 20 mana and 100 coins are spent down to 0.
// When either falls short, neither is charged.
TEST_F(KingdomTest, SpyingNeedsTwentyManaAndAHundredCoins) {
    struct Case {
        int mana, money;
        bool spies;
    } cases[] = {{19, 500, false}, {20, 99, false}, {20, 100, true}};
    for (const Case& c : cases) {
        store().writeInt(keys::Mana, c.mana);
        store().writeInt(keys::Money, c.money);
        // The kingdom sees the stored mana and money only once a frame has read them.
        engine->step(1.0f / 60);
        kingdom->SpyPoint();
        EXPECT_EQ(store().readInt(keys::Mana, 0), c.spies ? c.mana - 20 : c.mana);
        EXPECT_EQ(store().readInt(keys::Money, 0), c.spies ? c.money - 100 : c.money);
    }
    store().writeInt(keys::Money, 299);
    engine->step(1.0f / 60);
    // The price is the argument here, and 299 is one coin short of it, so nothing is taken.
    kingdom->SabotagePoint(300);
    EXPECT_EQ(store().readInt(keys::Money, 0), 299);
    kingdom->StopTime();
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    kingdom->PlayTime();
    EXPECT_EQ(engine->clock().speedFactor(), 1);
}

}  // namespace
