/*
 * Checks the two decisions behind an automatic army: which troops to unlock and how to spend the
 * coins on the cells. The tests hand plain values to the planning functions and need no engine.
 * One fixed troop list, with its first entries unlocked, goes into both decisions, and its costs
 * then serve to add up what a plan spent. The order of a plan matters as well, since earlier
 * placements are taken to stand nearer the front.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "frontend/autoplay_army.h"

using namespace autoplay;

namespace {

// The battle scenes' troop list, in the armory's order.
std::vector<TroopOffer> troops(int unlockedCount) {
    std::vector<TroopOffer> t = {{0, "Spearman", 40, 0},       {1, "Footman", 55, 0},
                                 {2, "Archer", 60, 250},       {3, "Cavalry", 130, 600},
                                 {4, "Fire wizard", 150, 900}, {5, "Dark wizard", 150, 1100},
                                 {6, "Bolt wizard", 160, 1300}};
    // Unlocks from the front of the list, so the count may be at most 7, the number of entries; a
    // larger one would index past the end.
    for (int i = 0; i < unlockedCount; ++i)
        t[static_cast<size_t>(i)].unlocked = true;
    return t;
}

// Cells numbered from 0 to n - 1 without repeats, so a cell that turns up twice in a plan was
// doubled by the planner.
std::vector<int> cells(int n) {
    std::vector<int> c(static_cast<size_t>(n));
    std::iota(c.begin(), c.end(), 0);
    return c;
}

// Uses the placement's troop number as an index, which works because each offer's number equals
// its position in the list.
int spent(const std::vector<TroopOffer>& offers, const std::vector<Placement>& plan) {
    int total = 0;
    for (const auto& p : plan)
        total += offers[static_cast<size_t>(p.troop)].cost;
    return total;
}

}  // namespace

TEST(AutoplayArmy, CountsTheEnemyFormationByKind) {
    EnemyMix mix = countEnemies({"North footman", "North archer", "Orc wolf rider", "Elf mage",
                                 "Rebel crossbowman", "", "Skeleton"});
    // The four counts add up to six for seven names, so one entry adds to none of them.
    EXPECT_EQ(mix.foot, 2);
    EXPECT_EQ(mix.ranged, 2);
    EXPECT_EQ(mix.riders, 1);
    EXPECT_EQ(mix.mages, 1);
}

TEST(AutoplayArmy, UnlocksTheFreeTroopsAndWhatTheTreasurySparesInTheArmorysOrder) {
    EXPECT_EQ(troopsToUnlock(troops(0), 0, 300), (std::vector<int>{0, 1}));
    // The last argument is a reserve that must remain: the archer costs 250, and 250 + 300 = 550,
    // so 549 buys nothing and 550 is just enough.
    EXPECT_EQ(troopsToUnlock(troops(2), 549, 300), std::vector<int>{});
    EXPECT_EQ(troopsToUnlock(troops(2), 550, 300), std::vector<int>{2});
    // The cavalry waits for the treasury, so the wizards after it wait too.
    EXPECT_EQ(troopsToUnlock(troops(3), 1200, 300), std::vector<int>{3});
    EXPECT_EQ(troopsToUnlock(troops(7), 99999, 0), std::vector<int>{});
}

// The coins are spent down to the start control's threshold, one troop a cell, never beyond
// what there is; shooters stand behind the foot soldiers.
TEST(AutoplayArmy, SpendsTheCoinsOnAMixWithTheFrontLineFirst) {
    struct Case {
        int unlocked, coins, cells;
        EnemyMix enemy;
    };
    for (const Case& c : {Case{2, 1300, 64, {3, 0, 0, 0}}, Case{3, 1850, 64, {6, 4, 0, 0}},
                          Case{4, 2600, 64, {4, 10, 2, 0}}, Case{7, 3400, 64, {10, 10, 8, 4}},
                          Case{7, 5000, 30, {10, 10, 8, 4}}}) {
        auto offers = troops(c.unlocked);
        auto plan = planArmy(offers, c.coins, cells(c.cells), c.enemy, 200);
        int total = spent(offers, plan);
        SCOPED_TRACE(std::to_string(c.unlocked) + " troops, " + std::to_string(c.coins));
        EXPECT_LE(total, c.coins);
        // With a free cell left, at most 200 coins may stay unspent. A full field is exempt: in
        // the last case even 30 of the dearest troops cost 30 * 160 = 4800 of the 5000 coins.
        if (static_cast<int>(plan.size()) < c.cells) {
            EXPECT_LE(c.coins - total, 200);
        }
        std::map<int, int> cellUse;
        int firstRanged = -1, firstMelee = -1;
        // Records the first index of each group, with -1 meaning none was placed.
        for (size_t i = 0; i < plan.size(); ++i) {
            EXPECT_EQ(++cellUse[plan[i].cell], 1) << "one troop a cell";
            Role r = roleOf(offers[static_cast<size_t>(plan[i].troop)].name);
            if ((r == Role::Ranged || r == Role::Mage) && firstRanged < 0)
                firstRanged = static_cast<int>(i);
            if ((r == Role::Spear || r == Role::Foot || r == Role::Rider) && firstMelee < 0)
                firstMelee = static_cast<int>(i);
        }
        EXPECT_EQ(firstMelee, 0) << "fighters take the front cells";
        // With two unlocked troops there is no shooter to buy, so firstRanged stays -1 and the
        // check would fail.
        if (c.unlocked >= 3) {
            EXPECT_GT(firstRanged, 0) << "archers are part of the army once bought, behind";
        }
    }
}

TEST(AutoplayArmy, PlacesNothingWithoutATroopOrACell) {
    // Three ways to get an empty plan: every troop locked, no cell, and 30 coins when the cheapest
    // troop costs 40.
    EXPECT_TRUE(planArmy(troops(0), 1000, cells(64), {}, 200).empty());
    EXPECT_TRUE(planArmy(troops(2), 1000, {}, {}, 200).empty());
    EXPECT_TRUE(planArmy(troops(2), 30, cells(64), {}, 200).empty());
}
