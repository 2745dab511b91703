/*
 * Checks what becomes of a supply carrier when a tower or the hero meets it, and when a spawner
 * makes a new one. The contacts are not simulated: the tests call the trigger handlers directly
 * with a collision that holds a tagged probe, then step a frame so that removals take effect.
 * Money, percents and the number of objects by name show the outcome.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "enemies/enemy_kingdooms_diplomancy.h"
#include "enemies/spawn_enemy.h"
#include "enemies/supply_enemy.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

namespace keys = state::keys;
using nlohmann::json;

namespace {

// A map with the kingdom, the relations, one supply carrier and one spawner of carriers, and
// the objects that meet them.
class SupplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.setScenes({"Campaing"});
        // The template shares its name with the carrier placed in the scene; copies made from it
        // are told apart by the ending (Clone).
        content.templ("Carrier",
                      {{"name", "Carrier"},
                       {"components", {{{"type", "SupplyEnemy"}, {"ragdoll", "Spoils"}}}}});
        content.templ("Spoils", {{"name", "Spoils"}});
        json objects = json::array({
            {{"name", "Kingdom"}, {"components", {{{"type", "Kingdoom"}}}}},
            {{"name", "Relations"}, {"components", {{{"type", "EnemyKingdoomsDiplomancy"}}}}},
            {{"name", "Carrier"},
             {"position", {4, 0, 2}},
             {"components", {{{"type", "SupplyEnemy"}, {"ragdoll", "Spoils"}}}}},
            {{"name", "Spawner"},
             {"position", {-3, 0, 1}},
             {"components", {{{"type", "SpawnEnemy"}, {"EnemyRebel", "Carrier"}}}}},
        });
        for (const char* tag : {"Player", "Tower1", "Tower4", "Tower5", "BuildPlace"})
            objects.push_back({{"name", std::string("Probe ") + tag}, {"tag", tag}});
        content.scene("Campaing", objects);
        engine = content.engine();
        engine->store().writeInt(keys::Money, 100);
        engine->store().writeInt(keys::NPercent, 75);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        // Written after the first frame, when the components have started and can no longer
        // replace it at start-up. The limit of 1000 leaves room for the full payment in the tests.
        engine->store().writeInt(keys::MaxMoney, 1000);
        engine->findFirst<EnemyKingdoomsDiplomancy>()->NPercent = 75;
        engine->step(1.0f / 60);
    }
    platform::Collision with(const std::string& tag) {
        // Only the object is given and the first member stays null, so a handler tested this way
        // can rely on nothing but the object, such as its tag.
        return platform::Collision{nullptr, engine->find("Probe " + tag)};
    }
    int count(const std::string& name) {
        int n = 0;
        for (platform::Object* o : engine->allObjects())
            n += o->name() == name;
        return n;
    }
    // Valid only while the carrier is in the scene, as neither the object nor the component is
    // checked.
    SupplyEnemy& carrier() { return *engine->find("Carrier")->getComponent<SupplyEnemy>(); }
    int stored(const char* key) { return engine->store().readInt(key, -1); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(SupplyTest, ATowerStopsTheCarrierForNothing) {
    carrier().onTriggerEnter(with("BuildPlace"));
    carrier().onTriggerEnter(with("Tower5"));
    engine->step(1.0f / 60);
    ASSERT_NE(engine->find("Carrier"), nullptr) << "only the first four towers stop carriers";
    // The carrier stays findable until the frame ends, so the hero's contact on the next line
    // still reaches it. The component itself has to remember that it is already finished.
    carrier().onTriggerEnter(with("Tower4"));
    carrier().onTriggerEnter(with("Player"));  // the same frame: too late
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->find("Carrier"), nullptr);
    EXPECT_EQ(stored(keys::Money), 100);
    EXPECT_EQ(stored(keys::NPercent), 75);
    EXPECT_EQ(count("Spoils(Clone)"), 0);
}

TEST_F(SupplyTest, TheHeroTakesTheLoadAndSetsTheInvasionsBack) {
    carrier().onTriggerEnter(with("Player"));
    carrier().onTriggerEnter(with("Player"));
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->find("Carrier"), nullptr);
    // The load is worth 250, so 100 becomes 350; a second payment would make 600. The North's
    // percent goes back by 30, from 75 to 45.
    EXPECT_EQ(stored(keys::Money), 350) << "paid once";
    EXPECT_EQ(stored(keys::NPercent), 45);
    ASSERT_EQ(count("Spoils(Clone)"), 1);
}

TEST_F(SupplyTest, ASpawnerMakesItsCarrierAfterFiveAndAHalfSecondsUnlessSomethingPassed) {
    // The two frames of SetUp count too: 5.4 s more stays just short of 5.5 s and the next 0.2 s
    // passes it.
    engine->run(5.4);
    EXPECT_EQ(count("Carrier(Clone)"), 0);
    engine->run(0.2);
    EXPECT_EQ(count("Carrier(Clone)"), 1);
    EXPECT_EQ(engine->find("Spawner"), nullptr);

    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    engine->run(3);
    // Leaving the trigger after 3 s cancels the spawn. The further 3 s go beyond the 5.5 s at
    // which a carrier would have come, so a count of 0 means it was really called off.
    engine->find("Spawner")->getComponent<SpawnEnemy>()->onTriggerLeave(with("Player"));
    engine->run(3);
    EXPECT_EQ(engine->find("Spawner"), nullptr);
    EXPECT_EQ(count("Carrier(Clone)"), 0);
}

}  // namespace
