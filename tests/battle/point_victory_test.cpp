/*
 * Checks two small battle rules by their results: recordPointVictory marks a map point as won in
 * the engine's stored values, and summarizeArmy reduces a level's unit list to a size and a kind.
 * The victory cases write the attack's keys first, since the win depends on them, and then read
 * the point's own key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/army_summary.h"
#include "battle/point_victory.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace keys = state::keys;

namespace {

// Values stay in memory and every case makes a new engine, so a win stored by one case cannot show
// up in the next.
platform::EngineConfig inMemory() {
    platform::EngineConfig config;
    config.storeInMemory = true;
    return config;
}

}  // namespace

// The win is credited to the attack's point only for the attack's own level, and only once:
// a later battle ("Next battle", another level) never moves it.
TEST(PointVictory, OnlyTheAttacksOwnBattleWinsItsPoint) {
    struct Case {
        const char* what;
        int attackPoint, attackLevel, wonLevel;
        bool won;
    };
    const Case cases[] = {
        {"the attack's battle", 3, 2, 2, true},
        {"a later level", 3, 2, 3, false},
        {"an earlier level", 3, 2, 1, false},
        {"no attack from the map", -1, 2, 2, false},
    };
    for (const Case& c : cases) {
        platform::Engine engine(inMemory());
        auto& store = engine.store();
        // A negative point leaves the key unwritten, as when no attack was begun from the map.
        if (c.attackPoint >= 0)
            store.writeInt(keys::AttackPoint, c.attackPoint);
        store.writeInt(keys::AttackLevel, c.attackLevel);
        battle::recordPointVictory(store, c.wonLevel);
        EXPECT_EQ(store.readInt(keys::pointWon(3), 0), c.won ? 1 : 0) << c.what;
    }
}

TEST(ArmySummary, CountsTheFormationAndNamesTheRaceMostOfItBelongsTo) {
    battle::EnemyArmyLevel level;
    for (const char* name : {"Orc warrior", "", "Skeleton", "Orc spearman", "", "Elf mage"})
        level.units.push_back(platform::TemplateRef{name});
    battle::ArmySummary summary = battle::summarizeArmy(level);
    EXPECT_EQ(summary.size, 4) << "empty cells are not soldiers";
    // Two of the four names begin with Orc and the other two races have one each, so orcs lead.
    EXPECT_EQ(summary.kind, 2) << "orcs";

    battle::EnemyArmyLevel strangers;
    strangers.units = {platform::TemplateRef{"Troll"}};
    EXPECT_EQ(battle::summarizeArmy(strangers).kind, -1);
    EXPECT_EQ(battle::summarizeArmy(battle::EnemyArmyLevel{}).size, 0);
}
