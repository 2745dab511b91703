#include "battle/army_losses.h"

#include <gtest/gtest.h>

#include "battle/battle_lost.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

TEST(ArmyLosses, ReadsTheStoreAtStartAndKeepsEveryChangeStored) {
    testing_support::TestContent content;
    auto engine = content.engine();
    engine->store().writeInt(state::keys::Losses, 40);
    auto& losses = engine->createObject("Army").addComponent<battle::ArmyLosses>();
    engine->step(0.02f);
    EXPECT_EQ(losses.Losses, 40);
    losses.ArmyInjury(100);
    EXPECT_EQ(engine->store().readInt(state::keys::Losses, 0), 140);
    losses.ZeroInjury();
    // The fallback of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(engine->store().readInt(state::keys::Losses, -1), 0);
}

// On the map a kingdom with no battle behind it stores its losses as 0, so the battle's budget
// (which reads a missing value as 100) is the army the map shows ready; a battle stores nothing.
TEST(ArmyLosses, OnTheMapAFreshKingdomStoresNoLosses) {
    for (bool onTheMap : {true, false}) {
        testing_support::TestContent content;
        auto engine = content.engine();
        if (onTheMap)
            engine->createObject("Kingdom").addComponent<Kingdoom>();
        engine->createObject("Army").addComponent<battle::ArmyLosses>();
        engine->step(0.02f);
        EXPECT_EQ(engine->store().readInt(state::keys::Losses, -1), onTheMap ? 0 : -1) << onTheMap;
    }
}

TEST(ArmyLosses, HealingBelowOneHundredFiftyHealsTheRestAtOnce) {
    struct Case {
        int losses, heal, left;
    };
    // What is left after healing is kept from 150 up: 300 - 150 stays 150, while 299 - 150 = 149
    // becomes 0.
    const Case cases[] = {{500, 150, 350}, {300, 150, 150}, {299, 150, 0}, {200, 150, 0},
                          {150, 500, 0},   {100, 150, 0},   {0, 150, 0}};
    for (const auto& c : cases) {
        testing_support::TestContent content;
        auto engine = content.engine();
        auto& losses = engine->createObject("Army").addComponent<battle::ArmyLosses>();
        losses.Losses = c.losses;
        losses.ArmyReheal(c.heal);
        EXPECT_EQ(losses.Losses, c.left) << c.losses << " healed by " << c.heal;
        EXPECT_EQ(engine->store().readInt(state::keys::Losses, -1), c.left);
    }
}

TEST(BattleLost, AddsTheStoredArmySizeATenthOfASecondLater) {
    testing_support::TestContent content;
    auto engine = content.engine();
    engine->store().writeInt(state::keys::LostBattle, 300);
    engine->store().writeInt(state::keys::Kingdom, 1500);
    auto& lost = engine->createObject("Lost").addComponent<battle::BattleLost>();
    engine->step(0.05f);
    EXPECT_EQ(lost.LostBattle, 300);
    lost.LostBattleActivator();
    EXPECT_EQ(lost.Kingdom, 1500);
    // Together with the 0.06 below this makes 0.11 s after the call, so the delay of 0.1 s ends
    // between the two checks and 300 + 1500 is stored.
    engine->step(0.05f);
    EXPECT_EQ(engine->store().readInt(state::keys::LostBattle, 0), 300);
    engine->step(0.06f);
    EXPECT_EQ(engine->store().readInt(state::keys::LostBattle, 0), 1800);
}
