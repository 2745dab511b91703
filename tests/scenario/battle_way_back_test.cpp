#include <gtest/gtest.h>

#include <string>

#include "battle/map_departure.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/campaign_session.h"

namespace keys = state::keys;

namespace {

using WayBackFromBattle = testing_support::CampaignSession;

struct MapFigures {
    int money, kingdom, injury, losses, deployed;
    bool operator==(const MapFigures&) const = default;
};

MapFigures figures(const platform::StoredValues& store) {
    return {store.readInt(keys::Money, 0), store.readInt(keys::Kingdom, 0),
            store.readInt(keys::ArmyInjury, 0), store.readInt(keys::Losses, 0),
            store.readInt(keys::UnitDeployed, 0)};
}

}  // namespace

TEST_F(WayBackFromBattle, BackFromPlacementReturnsToTheMapAsItWas) {
    engine->run(1.0);
    play("touch-ground 18 0 -12");  // Brookford, the first Rebel village
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    const MapFigures before = figures(engine->store());
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0));
    const int point = engine->store().readInt(keys::AttackPoint, -1);
    ASSERT_GE(point, 0);

    // Troops on the grid spend the battle's budget only.
    engine->run(0.2);
    EXPECT_TRUE(shown("CanvasStart/Curtain/Back"));
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    for (int cell = 0; cell < 4; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    ASSERT_EQ(engine->countWithTag("Knight"), 4);
    play("tap Canvas/Top bar/Back");
    ASSERT_TRUE(runUntil([&] { return inScene("Campaing"); }, 10.0));
    engine->run(1.0);

    EXPECT_EQ(figures(engine->store()), before) << "nothing paid, lost or injured";
    EXPECT_EQ(engine->store().readInt(keys::AttackPoint, 0), -1);
    EXPECT_EQ(engine->store().readInt(keys::pointWon(point), 0), 0);
    // The point is as it was: still to be attacked, not to be founded.
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 8.0));
    EXPECT_FALSE(shown("Canvas/Point panel/Found village"));
}

TEST_F(WayBackFromBattle, IsGoneOnceTheBattleStarts) {
    engine->run(1.0);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0));
    placeTheArmyAndStart();
    engine->run(0.2);
    EXPECT_FALSE(shown("Canvas/Top bar/Back"));
    EXPECT_FALSE(shown("CanvasStart/Curtain/Back"));
    // Nor does the phone's back key leave it.
    play("key-press Escape");
    engine->run(1.0);
    EXPECT_TRUE(inScene("Green valley"));
    // A call from elsewhere leaves the started battle alone.
    auto* wayBack = engine->findFirst<battle::BattleWayBack>();
    ASSERT_NE(wayBack, nullptr);
    wayBack->back();
    engine->run(1.0);
    EXPECT_TRUE(inScene("Green valley"));
    EXPECT_GE(engine->store().readInt(keys::AttackPoint, -1), 0) << "the attack is still on";
}

// Before the start the phone's back key closes the armory first, then takes the way back.
TEST_F(WayBackFromBattle, TheBackKeyClosesTheArmoryThenGoesBack) {
    engine->run(1.0);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0));
    engine->run(0.2);
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Armory button");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Armory"); }, 1.0));
    play("key-press Escape");
    engine->run(0.3);
    EXPECT_FALSE(shown("Canvas/Armory"));
    EXPECT_TRUE(inScene("Green valley"));
    play("key-press Escape");
    EXPECT_TRUE(runUntil([&] { return inScene("Campaing"); }, 10.0));
}
