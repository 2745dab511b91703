#include <gtest/gtest.h>

#include <cmath>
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
class CampaignBattle : public testing_support::CampaignSession {
protected:
    platform::Object* hero() { return engine->findWithTag("Player"); }
    static float flatDistance(platform::Vec3 a, platform::Vec3 b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // Where the shipped map starts the hero: before his first step.
    const platform::Vec3 castleStart{11.75f, 0, -7};
};

}  // namespace

TEST_F(CampaignBattle, AnAttackFromAPointIsFoughtAndItsVictoryComesBackToTheMap) {
    engine->run(1.0);
    // The castle's start touches Brookford's edge; he stands deeper in it, away from there.
    hero()->transform().setPosition({19.5f, 0.05f, -13.5f});
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    platform::Vec3 stood = hero()->transform().position();
    ASSERT_GT(flatDistance(stood, castleStart), 4.0f);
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

    // He is back where he stood, inside Brookford, whose won battle opens it for founding with
    // no ride.
    EXPECT_LT(flatDistance(hero()->transform().position(), stood), 0.5f);
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 3.0));
}

TEST_F(CampaignBattle, ANewCampaignOrAPlaceWithNoGroundStartsTheHeroAtTheCastle) {
    struct Case {
        const char* name;
        float x, z;
        bool newCampaign;
    };
    const Case cases[] = {{"a new campaign after a battle", 18, -12, true},
                          {"a place off the map", 5000, 5000, false}};
    for (const Case& c : cases) {
        auto& store = engine->store();
        store.writeFloat(keys::MapHeroX, c.x);
        store.writeFloat(keys::MapHeroY, 0.05f);
        store.writeFloat(keys::MapHeroZ, c.z);
        store.writeFloat(keys::MapHeroYaw, 0);
        store.writeInt(keys::MapHeroPlaced, 1);
        if (c.newCampaign)
            Kingdoom::storeNewCampaign(store);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        engine->run(0.5);
        EXPECT_LT(flatDistance(hero()->transform().position(), castleStart), 1.0f) << c.name;
    }
}

// The heal offer beside Relations reaches under the point panel lying down: it steps aside while
// a point's panel shows and is back as the panel closes.
TEST_F(CampaignBattle, TheHealOfferStepsAsideForAPointPanelAndComesBack) {
    engine->store().writeInt(keys::Losses, 300);
    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    engine->run(1.0);
    ASSERT_TRUE(shown("Canvas/Heal offer"));
    hero()->transform().setPosition({19.5f, 0.05f, -13.5f});
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    EXPECT_FALSE(shown("Canvas/Heal offer"));
    play("press Canvas/Point panel/Leave");
    ASSERT_TRUE(runUntil([&] { return !shown("Canvas/Point panel"); }, 2.0));
    EXPECT_TRUE(shown("Canvas/Heal offer"));
}
