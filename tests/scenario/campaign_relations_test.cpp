#include <gtest/gtest.h>

#include <memory>

#include "enemies/enemy_kingdooms_diplomancy.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// The shipped campaign map on a store that already holds relations: the Orcs at war and one
// step from an invasion, the Rebels hostile.
class CampaignRelations : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        auto& store = engine->store();
        store.writeInt(keys::OrcK, 5);
        store.writeInt(keys::OPercent, 99);
        store.writeInt(keys::RebelsK, 2);
        store.writeInt(keys::Money, 240);
        store.writeInt(keys::Mana, 0);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        ASSERT_EQ(engine->activeSceneName(), "Campaing");
    }
    void play(const std::string& line) { player->play(line); }
    template <class F>
    bool runUntil(F condition, double seconds) {
        return player->runUntil(condition, seconds);
    }
    bool shown(const std::string& path) { return player->shown(path); }
    int stored(const char* key) { return engine->store().readInt(key, -1); }
    platform::Object* named(const std::string& name) {
        for (platform::Object* o : engine->allObjects())
            if (o->name() == name)
                return o;
        return nullptr;
    }
    double now() { return engine->clock().time(); }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

TEST_F(CampaignRelations, InvasionSupplyTributeManaAndSpyingOnTheMap) {
    const std::string notices = "Canvas/";
    // The Orcs tick every 0.3 s from the update at 2.5 s: the stored 99 invades at once.
    ASSERT_TRUE(runUntil([&] { return shown(notices + "Invasion notice"); }, 3.0));
    EXPECT_NEAR(now(), 2.8, 0.05);
    EXPECT_EQ(stored(keys::OPercent), 0);
    EXPECT_TRUE(shown("Enemy kingdoms/Orcs lands/Orcs camp"));
    ASSERT_TRUE(runUntil([&] { return named("Invasion column Orcs(Clone)") != nullptr; }, 2.0));
    EXPECT_NEAR(now(), 4.3, 0.05);
    EXPECT_TRUE(shown(notices + "Invaders on the map"));
    platform::Vec3 arrived = named("Invasion column Orcs(Clone)")->transform().position();
    ASSERT_TRUE(runUntil([&] { return !shown(notices + "Invasion notice"); }, 3.0));
    EXPECT_NEAR(now(), 2.8 + 3.5, 0.05);

    // The percents climb on their timers (zeroed at 3.5 s while the castle stands alone); the
    // Orcs' supply camp shows at 20.
    ASSERT_TRUE(runUntil([&] { return shown(notices + "Supply camp notice"); }, 8.0));
    EXPECT_EQ(stored(keys::OPercent), 20);
    double supply = now();
    ASSERT_TRUE(runUntil([&] { return !shown(notices + "Supply camp notice"); }, 4.0));
    EXPECT_NEAR(now() - supply, 3.5, 0.05);
    auto* column = named("Invasion column Orcs(Clone)");
    ASSERT_NE(column, nullptr);
    EXPECT_GT(platform::distance(arrived, column->transform().position()), 20.0f)
        << "the invading force marches on the road";

    // Close the start panel of a lone castle, then ride to the castle's well beside it and refill.
    ASSERT_TRUE(shown("Canvas/Start info"));
    play("press Canvas/Start info/Close");
    engine->step(1.0f / 60);
    EXPECT_FALSE(shown("Canvas/Start info"));
    play("touch-ground -10 0 4");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Mana well/Refill"); }, 8.0));
    play("press Canvas/Point panel/Mana well/Refill");
    ASSERT_TRUE(runUntil([&] { return stored(keys::Mana) == 100; }, 4.7));

    // Wait on the road from Brookford to the castle: the Rebels' carrier comes by.
    play("touch-ground 9 0 -0.5");
    ASSERT_NE(named("Supply carrier Rebels(Clone)"), nullptr);
    int money = 0, orcs = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (named("Supply carrier Rebels(Clone)"))
                money = stored(keys::Money), orcs = stored(keys::OPercent);
            return named("Supply carrier Rebels(Clone)") == nullptr;
        },
        30));
    EXPECT_EQ(stored(keys::Money), money + 250);
    EXPECT_EQ(stored(keys::OPercent), orcs >= 60 ? orcs - 30 : 0) << "every invasion set back";

    // A tribute through the relations panel: the clock stops while it is open.
    play("press Canvas/Relations");
    engine->step(1.0f / 60);
    EXPECT_TRUE(shown("Canvas/Relations panel"));
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    EXPECT_TRUE(shown("Canvas/Relations panel/Rebels/Poor"));
    play("press Canvas/Relations panel/Rebels/Tribute");
    engine->step(1.0f / 60);
    EXPECT_EQ(stored(keys::Money), money + 250 - 200);
    EXPECT_EQ(stored(keys::RebelsK), 1);
    EXPECT_TRUE(shown("Canvas/Relations panel/Rebels/Tribute accepted"));
    play("press Canvas/Relations panel/Close");
    engine->run(2.7);
    EXPECT_FALSE(shown("Canvas/Relations panel"));
    EXPECT_FALSE(shown("Canvas/Relations panel/Rebels/Poor")) << "level 1 after the tribute";

    // Spy at Hollow Barrow with the mana from the well (Brookford's battle is already the
    // lowest, where spying has nothing to lower).
    // The Orcs' column is an enemy army marching on the castle along this road: met, it would
    // open its own battle offer. It is out of this part's way.
    if (platform::Object* orcs = named("Invasion column Orcs(Clone)"))
        engine->remove(orcs);
    play("touch-ground 24 0 14");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy"); }, 8.0));
    int before = stored(keys::Money);
    play("press Canvas/Point panel/Spy");
    engine->step(1.0f / 60);
    EXPECT_EQ(stored(keys::Mana), 80);
    EXPECT_EQ(stored(keys::Money), before - 100);
}

TEST_F(CampaignRelations, WatchShowsTheInvadersAndMeetingThemPutsTheirNoticeAway) {
    const std::string info = "Canvas/Invaders on the map";
    ASSERT_TRUE(runUntil([&] { return named("Invasion column Orcs(Clone)") != nullptr; }, 5.0));
    ASSERT_TRUE(shown(info));
    play("press Canvas/Start info/Close");
    engine->step(1.0f / 60);

    // The Rebels' army stands first in the scene; the view is the Orcs' column's all the same,
    // and keeps to it while it marches.
    play("press " + info + "/Watch");
    platform::Object* view = nullptr;
    ASSERT_TRUE(
        runUntil([&] { return (view = named("Enemy army camera(Clone)")) != nullptr; }, 2.0));
    platform::Object* column = named("Invasion column Orcs(Clone)");
    platform::Object* rebels = engine->find("Enemy armies/Army of the Rebels");
    ASSERT_NE(rebels, nullptr);
    auto from = [&](platform::Object* army) {
        return platform::distance(view->transform().position(), army->transform().position());
    };
    EXPECT_LT(from(column), 0.5f);
    engine->run(2.5);
    ASSERT_NE(named("Enemy army camera(Clone)"), nullptr);
    EXPECT_LT(from(column), 0.5f) << "the view follows the column, not the first enemy listed";
    EXPECT_GT(from(rebels), 20.0f);
    ASSERT_TRUE(runUntil([&] { return named("Enemy army camera(Clone)") == nullptr; }, 2.0));

    // The column reaches the hero: its battle is offered, and the notice of invaders on the map
    // is gone with it.
    platform::Vec3 at = column->transform().position();
    engine->findWithTag("Player")->transform().setPosition({at.x, 0.05f, at.z});
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy army"); }, 2.0));
    EXPECT_EQ(named("Invasion column Orcs(Clone)"), nullptr);
    EXPECT_FALSE(shown(info));
}

}  // namespace
