#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/campaign_session.h"

namespace keys = state::keys;

namespace {

// The whole road of one attack on the real content, in one engine: from the campaign map into
// the level's battle and, after the victory, back to the map.
using CampaignBattle = testing_support::CampaignSession;

}  // namespace

TEST_F(CampaignBattle, AnAttackFromAPointIsFoughtAndItsVictoryComesBackToTheMap) {
    engine->run(1.0);
    play("touch-ground 18 0 -12");  // Brookford, the first Rebel village
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0))
        << engine->activeSceneName();
    EXPECT_EQ(engine->store().readInt(keys::Level, -1), 0);

    placeTheArmyAndStart();
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/End panel/victory"); }, 70.0))
        << "the battle is won";
    EXPECT_EQ(engine->store().readInt(keys::Level, -1), 1);
    EXPECT_EQ(engine->store().readInt(keys::levelUnlocked(1), 0), 1);
    int losses = engine->store().readInt(keys::Losses, 0);

    // The way back to the map is the panel's only way out.
    engine->run(0.5);
    EXPECT_FALSE(shown("Canvas/End panel/victory/Next"));
    EXPECT_FALSE(shown("Canvas/End panel/victory/Menu"));
    play("press Canvas/End panel/victory/Return");
    ASSERT_TRUE(runUntil([&] { return inScene("Campaing"); }, 10.0));
    engine->run(1.0);
    EXPECT_EQ(engine->store().readInt(keys::ArmyInjury, -1), losses)
        << "the losses are the injured army";

    // Back at Brookford the won battle opens the point for founding.
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0));
}
