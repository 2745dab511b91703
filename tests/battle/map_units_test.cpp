/*
 * Runs small fights on a campaign map in fixed steps of 0.02 s and checks life, the treasury and
 * the objects left behind. Tests describe fighters and buildings as JSON, and `load` puts them in
 * a scene together with a kingdom, builds a new engine and fills the treasury. The tests then
 * change or read component fields directly, step the engine and compare with values taken after
 * loading. Deaths, damage per step, the delayed fall of a building and an archer's shot are
 * covered this way.
 */
#include <gtest/gtest.h>

#include "battle/archer_strateg_map.h"
#include "battle/unit_map.h"
#include "battle/unit_map_point.h"
#include "battle/unit_strategy_map.h"
#include "battle_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"

using nlohmann::json;
using platform::Vec3;

namespace {

// A strip of the campaign map: the kingdom and whatever fighters and buildings a test places.
class MapSkirmish : public ::testing::Test {
protected:
    void SetUp() override {
        content.templ("Ruin", {{"name", "Ruin"}});
        content.templ("Arrow", {{"name", "Arrow"},
                                {"components", {{{"type", "Rigidbody"}, {"useGravity", false}}}}});
        // The attack state loops once a second for as long as `Attacking` stays true. The archer
        // test waits for the end of the first loop to get its arrow.
        content.write("animations/shooter.json", R"({
            "parameters": [{"name": "Attacking", "type": "bool"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1}, {"name": "Attack", "length": 1, "loop": true}],
            "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attacking", "equals": true}]}]
        })");
        content.setScenes({"Map"});
    }
    static json fighter(const std::string& name, const std::string& tag, Vec3 at, json unit) {
        // A caller can pass its own `type`, as the archer does with `UnitStrategyMap`; otherwise
        // the fighter becomes a `UnitMap`.
        unit["type"] = unit.value("type", "UnitMap");
        // The agent comes first in the component list, and the archer test relies on that when it
        // changes `components[0]`. A reach of 1.5 covers the distance of 1 between the opponents
        // in the damage tests.
        return {{"name", name},
                {"tag", tag},
                {"position", {at.x, at.y, at.z}},
                {"components", {{{"type", "StandingAgent"}, {"reach", 1.5}}, unit}}};
    }
    // The tag is fixed to `Defender`, which is what the raider's `attackTag` looks for.
    static json building(const std::string& name, Vec3 at, float lives, int lessCoin) {
        return {{"name", name},
                {"tag", "Defender"},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "UnitMapPoint"},
                   {"lives", lives},
                   {"LessCoin", lessCoin},
                   {"efefktDmg", "Ruin"}}}}};
    }
    // Loads the map with a treasury of 1000 under a ceiling of 5000, so rewards arrive.
    void load(json objects) {
        // `load({one})` makes an object of the one under some compilers' brace rules.
        if (objects.is_object())
            objects = json::array({objects});
        objects.push_back({{"name", "Kingdom"}, {"components", {{{"type", "Kingdoom"}}}}});
        content.scene("Map", objects);
        // Assigning the new engine destroys the previous one, so component pointers taken before a
        // second `load` in the same test must not be used afterwards.
        engine = content.engine();
        engine->loadScene("Map");
        // The scene gets one step before the treasury is written, and one more with the new
        // values. Fighting may already have begun in these steps, so tests take their starting
        // life after `load` and compare differences.
        engine->step(0.02f);
        engine->store().writeInt(state::keys::Money, 1000);
        engine->store().writeInt(state::keys::MaxMoney, 5000);
        engine->step(0.02f);
    }
    template <class T>
    T* on(const std::string& path) {
        // A null result means that the object or its component is not there.
        platform::Object* o = engine->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    int money() { return engine->store().readInt(state::keys::Money, 0); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->step(0.02f);
    }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(MapSkirmish, ADeathMovesTheTreasuryByItsSideNotByTheBattleScore) {
    struct Case {
        float type;
        int score;
        int change;
    };
    // An enemy pays exactly 100 whatever its score; one of the player's costs its score.
    const Case cases[] = {{0, 0, 100}, {0, 250, 100}, {1, 80, -80}, {1, 0, 0}};
    for (const Case& c : cases) {
        load({fighter("Victim", c.type == 1 ? "Defender" : "Raider", {0, 0, 0},
                      {{"lives", 100}, {"Type", c.type}, {"Score", c.score}})});
        // Half a life is already enough to die, with no attacker in the scene. The change of money
        // can therefore come only from the death.
        on<battle::UnitMap>("Victim")->lives = 0.5f;
        int before = money();
        step(2);
        EXPECT_EQ(engine->find("Victim"), nullptr);
        EXPECT_EQ(money() - before, c.change) << "Type " << c.type << " Score " << c.score;
    }
}

TEST_F(MapSkirmish, ABlowTakesTheHumanBonusEveryStepFromBuildingsAndMapUnitsAlike) {
    load({fighter("Raider", "Raider", {0, 0, 0},
                  {{"lives", 100}, {"attackTag", "Defender"}, {"damageHuman", 0.5}}),
          building("House", {1, 0, 0}, 10, 120)});
    auto* house = on<battle::UnitMapPoint>("House");
    float before = house->lives;
    step();
    // The bonus of 0.5 is taken whole in a step and is not scaled by the step's length: two steps
    // cost 1.0, not 0.02.
    EXPECT_FLOAT_EQ(house->lives, before - 0.5f);
    step();
    EXPECT_FLOAT_EQ(house->lives, before - 1.0f);

    // Spearman damage scales with the step against a map unit, whatever its class and race.
    load({fighter("Raider", "Raider", {0, 0, 0},
                  {{"lives", 100}, {"attackTag", "Defender"}, {"damageSpearMan", 10}}),
          fighter("Guard", "Defender", {1, 0, 0},
                  {{"lives", 100}, {"Type", 1}, {"UnitClass", 3}, {"UnitTree", 2}})});
    auto* guard = on<battle::UnitMap>("Guard");
    float start = guard->lives;
    step();
    // The 10 is damage per second here: 10 * 0.02 s = 0.2 for one step. The guard's class and tree
    // are set to show that they do not alter it.
    EXPECT_FLOAT_EQ(guard->lives, start - 0.2f);
}

TEST_F(MapSkirmish, ABuildingFallsHalfASecondAfterItsLifeDropsAndChargesTheTreasuryThen) {
    load({building("House", {0, 0, 0}, 3, 120)});
    auto* house = on<battle::UnitMapPoint>("House");
    house->lives = 0.5f;
    int before = money();
    step();  // the step that notices it
    // The building is marked dead at once, but it stays in the scene and costs nothing until the
    // delay is over.
    EXPECT_TRUE(house->dead);
    step(22);  // 0.44 s
    EXPECT_NE(engine->find("House"), nullptr);
    EXPECT_EQ(money(), before);
    // Together with the 22 steps before, this makes 26 * 0.02 = 0.52 s since the fall was noticed,
    // just past the half second. The earlier check at 0.44 s lies just before it.
    step(4);
    EXPECT_EQ(engine->find("House"), nullptr);
    EXPECT_EQ(money(), before - 120);
    EXPECT_NE(engine->find("Ruin(Clone)"), nullptr);
}

TEST_F(MapSkirmish, APlainMapUnitDrainsAnyUnitAndItsArcherShootsAtItsTarget) {
    json archer = fighter(
        "Archer", "Scout", {0, 0, 0},
        {{"type", "UnitStrategyMap"}, {"lives", 100}, {"damage", 10}, {"attackTag", "Outlaw"}});
    // A turn of 90 degrees about y makes the archer face +X, where the target stands.
    archer["rotation"] = {0, 90, 0};
    // The target is 10 away, so the fighter's usual reach of 1.5 would be too short.
    archer["components"][0]["reach"] = 12;
    archer["components"].push_back({{"type", "Animator"}, {"controller", "shooter"}});
    archer["components"].push_back(
        {{"type", "ArcherStrategMap"}, {"arrow", "Arrow"}, {"arrowSpawner", "Archer/Hand"}});
    // The child's name has to match the path `Archer/Hand` given as `arrowSpawner` above.
    archer["children"] = {{{"name", "Hand"}, {"position", {0, 1.5, 0.5}}}};
    // The target looks for a tag that no object carries, so it does not fight back.
    load({archer,
          fighter("Outlaw", "Outlaw", {10, 0, 0}, {{"lives", 100}, {"attackTag", "Nobody"}})});
    auto* unit = on<battle::UnitStrategyMap>("Archer");
    auto* outlaw = on<battle::UnitMap>("Outlaw");
    step();
    EXPECT_EQ(unit->currentTarget.get(), engine->find("Outlaw"));
    // Only a few steps have passed, far less than the one-second attack loop, so this loss comes
    // from the unit's own drain and not from an arrow.
    EXPECT_LT(outlaw->lives, 100);
    // The first loop ends after a second of attacking: one arrow, pushed towards the target.
    for (int i = 0; i < 60 && !engine->find("Arrow(Clone)"); ++i)
        step();
    // The wait ends on the first frame that has an arrow, or after 60 steps, which is 1.2 s. The
    // shooter's fields are thus read right after the shot.
    auto* shooter = on<battle::ArcherStrategMap>("Archer");
    ASSERT_NE(engine->find("Arrow(Clone)"), nullptr);
    EXPECT_FLOAT_EQ(shooter->shootingForce, 10);
    EXPECT_FALSE(shooter->addArrowForce);
}

}  // namespace
