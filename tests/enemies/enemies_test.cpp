#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "campaign/kingdoom_point.h"
#include "enemies/ai_enemy.h"
#include "enemies/damage_manager_enemy.h"
#include "enemies/enemy_kingdoom_seeder.h"
#include "enemies/follow_base.h"
#include "enemies/follow_enemy_cam.h"
#include "enemies/look_target.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

using nlohmann::json;
using platform::Vec3;

// Something that enters triggers in tests.
class EnemyProbe : public platform::Behaviour {
    REALM_BEHAVIOUR(EnemyProbe)
};
REALM_DESCRIBE(EnemyProbe) {}

namespace {

namespace keys = state::keys;

json object(const std::string& name, json components = json::array()) {
    return {{"name", name}, {"components", std::move(components)}};
}

// Takes the object by value and returns the changed copy, so calls can be nested around object().
// An empty tag leaves the key out instead of writing an empty one.
json at(json o, Vec3 p, const std::string& tag = {}) {
    o["position"] = {p.x, p.y, p.z};
    if (!tag.empty())
        o["tag"] = tag;
    return o;
}

class EnemyMap : public ::testing::Test {
protected:
    void SetUp() override {
        content.setScenes({"Map"});
        content.templ("Rig", object("Rig"));
    }
    // The map with whatever is given; `before` runs on the store before the scene is built.
    void load(json objects, const std::function<void(platform::StoredValues&)>& before = {}) {
        // `load({one})` makes an object of the one under some compilers' brace rules.
        if (objects.is_object())
            objects = json::array({objects});
        content.scene("Map", objects);
        // A new engine for every load gives a fresh clock and store, which is why tests that load
        // in a loop can use absolute times such as 10 s for the first tick each time.
        engine = content.engine();
        // The store has to be filled between making the engine and loading the scene: earlier
        // there is no store, and later the components have already started without the values.
        if (before)
            before(engine->store());
        engine->loadScene("Map");
        engine->step(1.0f / 60);
    }
    platform::Object* find(const std::string& path) { return engine->find(path); }
    // A missing object counts as off, so a false result alone does not tell a switched-off object
    // from a destroyed one.
    bool on(const std::string& path) {
        platform::Object* o = find(path);
        return o && o->activeSelf();
    }
    void touch(const std::string& path, const std::string& tag,
               platform::Engine::TriggerPhase phase = platform::Engine::TriggerPhase::Enter) {
        // Every call adds another probe and leaves it in the scene. The path must name an existing
        // object with at least one component, because the result of find is dereferenced and its
        // front component stands for the trigger's side of the contact.
        platform::Object& probe = engine->createObject("Probe " + tag);
        probe.setTag(tag);
        auto& b = probe.addComponent<EnemyProbe>();
        engine->deliverTrigger(phase, *find(path)->components().front(), b);
    }
    // Runs frames of 1/60 s up to the game time `seconds`.
    void runTo(double seconds) {
        // The small tolerance stops an extra frame when summed steps land a hair below the target.
        // The clock may end up to a frame past it, so the tests check a little before or after a
        // moment, such as 10.05 for a tick at 10.
        while (engine->clock().time() + 1e-9 < seconds)
            engine->step(1.0f / 60);
    }

    // Declared before the engine so that it is destroyed after it: the content outlives the engine
    // made from it.
    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
};

json camp() {
    // The seeder finds its parts by path, so the names in its fields must match the children
    // below. Strike and Force are written active; the test that expects them off right after the
    // load relies on the seeder switching them off.
    json c = object("Camp", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                             {{"type", "EnemyKingdoomSeeder"},
                              {"NorthStrikePrepare", "Camp/Prepare"},
                              {"NorthStrike", "Camp/Strike"},
                              {"SpawnEnemy", "Camp/Force"},
                              {"BattleButton", "Camp/Button"},
                              {"PercentText", "Camp/Label"}}});
    c["children"] = {object("Prepare"), object("Strike"), object("Force"), object("Button"),
                     object("Label", {{{"type", "Label"}}})};
    // Index 0 is Prepare; keep it first in the list of children or another object starts inactive.
    c["children"][0]["active"] = false;
    return c;
}

class CampCycle : public EnemyMap {
protected:
    // No value leaves the key absent, as on a first game, which is a different start from storing
    // 0.
    void loadCamp(std::optional<float> stored) {
        load({camp()}, [&](platform::StoredValues& store) {
            if (stored)
                store.writeFloat(keys::CampPercent, *stored);
        });
    }
    float stored() { return engine->store().readFloat(keys::CampPercent, -1); }
    std::string label() { return find("Camp/Label")->getComponent<platform::Label>()->text; }
};

// The percent grows by 10 every 10 s. Prepare shows from 40, the strike replaces it and hides the
// button at 60, and at 90 the strike ends and the count starts again from 0.
TEST_F(CampCycle, OneCycleFromZeroShowsItsMarkersButtonAndStrikeForceOnTime) {
    loadCamp(std::nullopt);
    EXPECT_EQ(label(), "0 ");
    EXPECT_TRUE(on("Camp/Button"));
    EXPECT_FALSE(on("Camp/Force"));
    EXPECT_FALSE(on("Camp/Strike"));
    struct Moment {
        double time;
        float percent;
        bool prepare, strike, button, force;
    };
    // The rows come in pairs around the delayed changes: 61.45 and 61.55 enclose the force's
    // arrival 1.5 s after the strike begins at 60, and 90.02 and 90.2 enclose the short time in
    // which 90 is still stored and the force still stands.
    const Moment cycle[] = {
        {10.05, 10, false, false, true, false}, {30.05, 30, false, false, true, false},
        {40.05, 40, true, false, true, false},  {50.05, 50, true, false, true, false},
        {60.05, 60, false, true, false, false}, {61.45, 60, false, true, false, false},
        {61.55, 60, false, true, false, true},  {80.05, 80, false, true, false, true},
        {90.02, 90, false, false, true, true},  {90.2, 0, false, false, true, false},
    };
    for (const Moment& m : cycle) {
        runTo(m.time);
        EXPECT_FLOAT_EQ(stored(), m.percent) << "at " << m.time << " s";
        EXPECT_EQ(on("Camp/Prepare"), m.prepare) << "at " << m.time << " s";
        EXPECT_EQ(on("Camp/Strike"), m.strike) << "at " << m.time << " s";
        EXPECT_EQ(on("Camp/Button"), m.button) << "at " << m.time << " s";
        EXPECT_EQ(on("Camp/Force"), m.force) << "at " << m.time << " s";
    }
    // The label still shows the strike's end until the next tick.
    EXPECT_EQ(label(), "90");
    runTo(100.05);
    EXPECT_EQ(label(), "10");
}

// The preparation and the force need the exact values 40 and 60, while the strike works by range:
// from 35 the percent passes 65, so the strike comes without a force. The end takes 90 off instead
// of writing 0, hence 95 - 90 = 5 and 105 - 90 = 15.
TEST_F(CampCycle, PercentsOffTheTensNeverPrepareOrSendAForce) {
    struct Case {
        float stored;
        int ticks;
        float afterwards;
    };
    // 35: 45, 55, 65 ... 95, then back to 5. 95: the first tick makes 105 and ends the strike.
    const Case cases[] = {{35, 6, 5}, {95, 1, 15}};
    for (const Case& c : cases) {
        loadCamp(c.stored);
        bool prepared = false, forced = false, struck = false;
        for (int tick = 1; tick <= c.ticks; ++tick) {
            double tickTime = 10.0 * tick;
            // Runs 1.7 s past each tick, since a force would come only 1.5 s after it. The flags
            // gather over every frame, so even a brief appearance is noticed.
            while (engine->clock().time() < tickTime + 1.7) {
                engine->step(1.0f / 60);
                prepared |= on("Camp/Prepare");
                forced |= on("Camp/Force");
                // The strike marker counts only while the button is hidden, as the two change
                // together in a real strike.
                struck |= on("Camp/Strike") && !on("Camp/Button");
            }
        }
        EXPECT_FALSE(prepared) << c.stored;
        EXPECT_FALSE(forced) << c.stored;
        EXPECT_EQ(struck, c.stored == 35) << c.stored;
        EXPECT_FLOAT_EQ(stored(), c.afterwards) << c.stored;
        EXPECT_TRUE(on("Camp/Button")) << c.stored;
    }
}

TEST_F(CampCycle, TheCampsFloatPercentAndTheRebelsIntegerPercentStayApart) {
    // The rebels' 42 must survive a camp tick; with one shared key the tick at 10 s would
    // overwrite it.
    load({camp()}, [](platform::StoredValues& store) { store.writeInt(keys::Percent, 42); });
    runTo(10.05);
    EXPECT_FLOAT_EQ(engine->store().readFloat(keys::CampPercent, -1), 10);
    EXPECT_EQ(engine->store().readInt(keys::Percent, -1), 42);
}

TEST_F(CampCycle, ABuilderBreaksTheCampASecondLaterAndOthersDoNot) {
    loadCamp(std::nullopt);
    touch("Camp", "Player");
    touch("Camp", "Builder");
    // The touch happens on the frame after the load, at about 1/60 s, so 0.9 and 1.1 lie on either
    // side of the break one second later.
    runTo(0.9);
    EXPECT_NE(find("Camp"), nullptr);
    runTo(1.1);
    EXPECT_EQ(find("Camp"), nullptr);
}

// The steps differ by direction: three losses of 2 make -6, one gain is 3 and one loss is 4. The
// absent keys count as 0, nothing stops the fall at zero, and only the North has a label here.
TEST_F(EnemyMap, EnemyPowersMoveByTheirStepsAndGoBelowZero) {
    json powers = object("Powers", {{{"type", "AIEnemy"}, {"NorthPowerText", "Powers/North"}}});
    powers["children"] = json::array({object("North", {{{"type", "Label"}}})});
    load({powers});
    auto* ai = find("Powers")->getComponent<AIEnemy>();
    for (int i = 0; i < 3; ++i)
        ai->LessPointNorth();
    ai->AddPointElf();
    ai->LessPointOrc();
    EXPECT_FLOAT_EQ(engine->store().readFloat(keys::NorthPower, 0), -6);
    EXPECT_EQ(find("Powers/North")->getComponent<platform::Label>()->text, "-6");
    EXPECT_FLOAT_EQ(engine->store().readFloat(keys::ElfPower, 0), 3);
    EXPECT_FLOAT_EQ(engine->store().readFloat(keys::OrcPower, 0), -4);
}

// EnemyTip ends up as the point's ArmyClass and Level as its BattleScene. The camera spawner is
// the Rig template that SetUp registers, so its copy is named Rig(Clone).
json army(const std::string& name, int tip, int level) {
    return object(name, {{{"type", "BoxCollider"}, {"isTrigger", true}},
                         {{"type", "DamageManagerEnemy"},
                          {"EnemyTip", tip},
                          {"Level", level},
                          {"camSpawner", "Rig"}}});
}

json mapBase() {
    return json::array({object("Kingdom", {{{"type", "Kingdoom"}, {"Kingdom", 1300}}}),
                        object("Points", {{{"type", "KingdoomPoint"}}})});
}

TEST_F(EnemyMap, TheHeroMeetingAnArmyOpensItsBattleWithTheClockStopped) {
    json objects = mapBase();
    objects.push_back(army("Army", 3, 7));
    objects.push_back(army("Second army", 1, 2));
    load(objects);
    auto* point = engine->findFirst<KingdoomPoint>();
    auto* first = find("Army")->getComponent<DamageManagerEnemy>();
    // The army's JSON names no point, so the component must have found it by itself during the
    // load.
    EXPECT_EQ(first->Kp.get(), &point->object());
    first->LookToEnemyARmy();
    EXPECT_NE(find("Rig(Clone)"), nullptr);

    touch("Army", "BuildPlace");  // anything but the hero passes
    EXPECT_EQ(engine->clock().speedFactor(), 1);
    touch("Army", "Player");
    EXPECT_FLOAT_EQ(point->ArmyClass, 3.0f);
    EXPECT_EQ(point->BattleScene, 7);
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    // The clock stands still here, yet a frame must still run to carry out the army's removal. The
    // pointer to the first army must not be used after it.
    engine->step(1.0f / 60);
    EXPECT_EQ(find("Army"), nullptr);

    // The other army writes into the same point: the panel shows the one touched last.
    touch("Second army", "Player");
    EXPECT_FLOAT_EQ(point->ArmyClass, 1.0f);
    EXPECT_EQ(point->BattleScene, 2);
}

TEST_F(EnemyMap, FollowersStepTowardsTheirTagAndReportAMissingOneEveryFrame) {
    load({at(object("Army", {{{"type", "FollowBase"}, {"Speed", 6}}}), {0, 0, 0}),
          at(object("Still", {{{"type", "FollowBase"}, {"Speed", 0}}}), {5, 0, 0})});
    platform::LogCapture log;
    engine->step(0.5f);
    engine->step(0.5f);
    // Two followers over two frames give four reports; the one with speed 0 searches too.
    EXPECT_EQ(log.count("Could not find the main player. Ensure it has the player tag set."), 4);
    EXPECT_EQ(find("Army")->transform().position(), (Vec3{0, 0, 0}));

    platform::Object& base = engine->createObject("Castle");
    base.setTag("Base");
    base.transform().setPosition({0, 0, 4});
    log.clear();
    engine->step(0.5f);
    // Speed 6 over 0.5 s is 3 units, so the army stands at 3; the next step would reach 6 but is
    // cut to the base at 4.
    EXPECT_EQ(find("Army")->transform().position(), (Vec3{0, 0, 3}));
    engine->step(0.5f);  // never past it
    EXPECT_EQ(find("Army")->transform().position(), (Vec3{0, 0, 4}));
    EXPECT_EQ(find("Still")->transform().position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(log.count("Could not find"), 0);

    // Without the base the last target holds.
    engine->remove(&base);
    // A whole frame passes after the removal, so the step measured next surely runs without the
    // base. Moving the army back to the origin gives it a way to go again.
    engine->step(0.5f);
    find("Army")->transform().setPosition({0, 0, 0});
    engine->step(0.5f);
    EXPECT_EQ(find("Army")->transform().position(), (Vec3{0, 0, 3}));
}

TEST_F(EnemyMap, TheArmyCameraFollowsWhicheverEnemyTheSearchGives) {
    load({at(object("Rig", {{{"type", "FollowEnemyCam"}}}), {0, 0, 0}),
          at(object("First"), {0, 0, 10}, "Enemy"), at(object("Second"), {10, 0, 0}, "Enemy")});
    auto* rig = find("Rig")->getComponent<FollowEnemyCam>();
    EXPECT_FLOAT_EQ(rig->Speed, 3);
    engine->step(1.0f);
    EXPECT_EQ(rig->_playerTransform, (Vec3{0, 0, 10}));
    // Switching the first enemy off takes it out of the tag search, so the rig moves on to the
    // second without being told.
    find("First")->setActive(false);
    engine->step(1.0f);
    EXPECT_EQ(rig->_playerTransform, (Vec3{10, 0, 0}));
}

TEST_F(EnemyMap, ABannerTurnsTowardsTheCameraAndKeepsStillWithoutOne) {
    load({at(object("Banner", {{{"type", "LookTarget"}}}), {0, 0, 0})});
    platform::LogCapture log;
    // A single frame of 0.04 s gives two reports, so the banner works in fixed steps and not once
    // per frame.
    engine->step(0.04f);  // two steps without a camera
    EXPECT_EQ(log.count("Could not find the main player"), 2);
    EXPECT_EQ(find("Banner")->transform().rotation(), platform::Quat::identity());

    platform::Object& camera = engine->createObject("Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({10, 0, 0});
    engine->step(0.02f);
    float turned =
        platform::angleBetween(find("Banner")->transform().rotation(), platform::Quat::identity());
    EXPECT_GT(turned, 0.5f);
    EXPECT_LT(turned, 89.0f);  // smoothly, not at once
    engine->run(5);
    // The banner's front is its +z axis. The camera lies on +x at the same height, so a finished
    // turn of 90 degrees makes the front's x equal to 1.
    Vec3 forward = find("Banner")->transform().rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1, 1e-3);
}

TEST_F(EnemyMap, TheBeaconsBurnWhileAnEnemyIsInTheGateAndFiveAndAHalfSecondsAfter) {
    json gate = object("Gate", {{{"type", "BoxCollider"}, {"isTrigger", true}},
                                {{"type", "AiActivator"}, {"FightAILook", "Gate/Fire"}}});
    gate["children"] = json::array({object("Fire")});
    gate["children"][0]["active"] = false;
    load({gate});
    auto stay = [&](const std::string& tag) {
        touch("Gate", tag, platform::Engine::TriggerPhase::Stay);
    };
    stay("Player");
    EXPECT_FALSE(on("Gate/Fire")) << "only an enemy lights it";
    stay("Enemy");
    EXPECT_TRUE(on("Gate/Fire"));
    runTo(3);
    stay("Enemy");
    runTo(5.6);
    EXPECT_TRUE(on("Gate/Fire")) << "the enemy is still inside: the first contact's time is over";
    runTo(8.4);
    EXPECT_TRUE(on("Gate/Fire"));
    runTo(8.6);
    EXPECT_FALSE(on("Gate/Fire")) << "5.5 s after the last step of contact";
    stay("Enemy");
    EXPECT_TRUE(on("Gate/Fire")) << "a new contact lights it again";
}

}  // namespace
