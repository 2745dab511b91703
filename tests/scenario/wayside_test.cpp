#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/stored_keys.h"
#include "support/campaign_session.h"

namespace keys = state::keys;

namespace {

const char* const kShrine = "Wayside/Old shrine site/Old shrine";

class Wayside : public testing_support::CampaignSession {
protected:
    platform::Object* hero() { return engine->findWithTag("Player"); }
    bool active(const std::string& path) {
        platform::Object* o = engine->find(path);
        return o && o->activeInHierarchy();
    }
};

}  // namespace

// The shrine hides until the hero rides near, stops the clock when he reaches it, and gives its
// mana once, up to the ceiling, with its light; a second ride in finds it spent.
TEST_F(Wayside, TheOldShrineShowsNearTheHeroAndGivesItsManaOnce) {
    engine->run(4.0);  // the first notice has come and gone its way
    play("press Canvas/Start info/Close");
    EXPECT_FALSE(active(kShrine)) << "out of the hero's sight at the start";
    const platform::Vec3 at = engine->find("Wayside/Old shrine site")->transform().position();
    hero()->transform().setPosition({at.x + 14, 0.05f, at.z});
    ASSERT_TRUE(runUntil([&] { return active(kShrine); }, 2.0));
    EXPECT_FALSE(shown("Canvas/Mission Old shrine")) << "seen, not yet reached";

    engine->store().writeInt(keys::Mana, 40);
    hero()->transform().setPosition({at.x, 0.05f, at.z});
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Mission Old shrine"); }, 2.0));
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    hero()->transform().setPosition({at.x + 14, 0.05f, at.z});
    play("press Canvas/Mission Old shrine/Draw");
    EXPECT_FALSE(shown("Canvas/Mission Old shrine"));
    EXPECT_EQ(engine->clock().speedFactor(), 1);
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), 100) << "40 and 100, stopped at 100";
    EXPECT_NE(engine->find("Shrine light(Clone)"), nullptr);
    EXPECT_FALSE(active(std::string(kShrine) + "/Spirit"));

    hero()->transform().setPosition({at.x, 0.05f, at.z});
    engine->run(1.0);
    EXPECT_FALSE(shown("Canvas/Mission Old shrine")) << "spent until the next visit";
    EXPECT_TRUE(active(kShrine)) << "the stones stay in sight";
}

// Riding on leaves the shrine's mana for later.
TEST_F(Wayside, RidingOnFromTheShrineKeepsItsMana) {
    engine->run(4.0);
    play("press Canvas/Start info/Close");
    const platform::Vec3 at = engine->find("Wayside/Old shrine site")->transform().position();
    hero()->transform().setPosition({at.x, 0.05f, at.z});
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Mission Old shrine"); }, 3.0));
    const int mana = engine->store().readInt(keys::Mana, -1);
    play("press Canvas/Mission Old shrine/Refuse");
    EXPECT_EQ(engine->clock().speedFactor(), 1);
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), mana);
    EXPECT_TRUE(active(std::string(kShrine) + "/Spirit"));
}

// The flock is made where its meadow lies, and the falcon flies after the hero.
TEST_F(Wayside, TheFlockGrazesAndTheFalconFollowsTheHero) {
    platform::Object* flock = engine->find("Flock(Clone)");
    ASSERT_NE(flock, nullptr);
    EXPECT_LT(platform::distance(flock->transform().position(),
                                 engine->find("Wayside/Meadow")->transform().position()),
              0.01f);
    hero()->transform().setPosition({-20, 0.05f, 0});
    engine->run(6.0);
    const platform::Vec3 seed = engine->findWithTag("PlayerSeeder")->transform().position();
    const platform::Vec3 bird = engine->find("Wayside/Falcon")->transform().position();
    EXPECT_LT(platform::distance(seed, bird), 0.5f);
}

// On "End screen" the treasury is the campaign's, and the herald's arrival sets off the
// fireworks.
TEST(EndScreen, TheHeraldArrivesAndTheTreasuryIsTheCampaigns) {
    platform::log::silencePrinter();
    testing_support::TempFolder data;
    platform::EngineConfig config;
    config.dataFolder = data.path();
    platform::Engine engine(config);
    engine.store().writeInt(keys::Money, 2375);
    engine.loadScene("End screen");
    engine.step(1.0f / 60);
    EXPECT_EQ(engine.find("Canvas/Message/Treasury/Value")->getComponent<platform::Label>()->text,
              "2375 $");
    EXPECT_FALSE(engine.find("Celebration")->activeSelf());
    engine.run(8.0);
    EXPECT_FALSE(engine.find("Celebration")->activeSelf()) << "the herald is still on the road";
    engine.run(6.0);
    EXPECT_TRUE(engine.find("Celebration")->activeSelf());
}
