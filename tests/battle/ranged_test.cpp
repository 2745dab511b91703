/*
 * Exercises shooting from the attack animation to the arrow's end, in small scenes built by
 * RangedContent. Progress through the attack loop makes an archer shoot, the arrow is pushed by a
 * force that grows with distance, and it ends on a foe, on the ground or when its time runs out.
 * The engine advances in fixed steps, so each check depends on the runs before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/archer.h"
#include "battle/arrow.h"
#include "battle/delete_particles.h"
#include "battle/unit.h"
#include "battle/wizard.h"
#include "battle_fixture.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

using platform::Vec3;

namespace {

// Content for shots: an arrow with a trigger and a body, a hit effect, a ground, an attack loop
// of one second.
struct RangedContent : testing_support::TestContent {
    RangedContent() {
        templ("Arrow", {{"name", "Arrow"},
                        {"components",
                         {{{"type", "SphereCollider"}, {"radius", 0.2}, {"isTrigger", true}},
                          {{"type", "Rigidbody"}, {"useGravity", false}},
                          {{"type", "Arrow"}, {"effect", "Spark"}}}}});
        templ("Spark", {{"name", "Spark"},
                        {"components", {{{"type", "DeleteParticles"}, {"lifetime", 2}}}}});
        // Clips of one second make the loop's progress equal to seconds, so the 0.25 and 0.95
        // marks fall at those times after the loop starts.
        write("animations/shooter.json", R"({
            "parameters": [{"name": "Attacking", "type": "bool"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1}, {"name": "Attack", "length": 1, "loop": true}],
            "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attacking", "equals": true}]}]
        })");
        // The turn of 90 degrees about Y points the archer's forward axis along +X, where the
        // target stands 10 units away. Both paths name children of this same object: Hand is where
        // arrows start, Held is the arrow shown in the hand.
        scene("Range",
              {{{"name", "Ground"},
                {"tag", "Battle ground"},
                {"components",
                 {{{"type", "MeshCollider"}, {"primitive", "plane"}, {"size", {100, 1, 100}}}}}},
               {{"name", "Archer"},
                {"tag", "Knight"},
                {"rotation", {0, 90, 0}},
                {"components",
                 {{{"type", "Unit"}, {"attackTag", "Enemy"}, {"lives", 100}, {"Type", 1}},
                  {{"type", "Animator"}, {"controller", "shooter"}},
                  {{"type", "Archer"},
                   {"arrow", "Arrow"},
                   {"arrowSpawner", "Archer/Hand"},
                   {"animationArrow", "Archer/Hand/Held"}}}},
                {"children",
                 {{{"name", "Hand"},
                   {"position", {0, 1.5, 0.5}},
                   {"children", {{{"name", "Held"}}}}}}}},
               {{"name", "Target"},
                {"tag", "Enemy"},
                {"position", {10, 0, 0}},
                {"components", {{{"type", "Unit"}, {"attackTag", "Knight"}, {"lives", 100}}}}}});
        setScenes({"Range"});
    }
};

// Shots in the air; one that has landed waits switched off for the next shot.
int arrows(platform::Engine& engine) {
    int n = 0;
    for (auto* o : engine.allObjects())
        n += o->name() == "Arrow(Clone)" && o->activeInHierarchy();
    return n;
}

}  // namespace

TEST(Ranged, PushesAtTenUnitsMatchTheTables) {
    battle::Archer archer;
    battle::Wizard wizard;
    // The push is per unit of distance: 12 * 10 up and 55 * 10 forward for the archer, 105 * 10
    // forward for the wizard. A second argument of 2 raises the upward part alone, to 21 * 10 and
    // 17 * 10.
    EXPECT_EQ(archer.force(10, 0), (Vec3{0, 120, 550}));
    EXPECT_EQ(wizard.force(10, 0), (Vec3{0, 120, 1050}));
    EXPECT_EQ(archer.force(10, 2), (Vec3{0, 210, 550}));
    EXPECT_EQ(wizard.force(10, 2), (Vec3{0, 170, 1050}));
}

TEST(Ranged, TheLoopsEndShootsOnceAndTheArrowIsPushedInTheShootersAxes) {
    RangedContent content;
    auto engine = content.engine();
    engine->loadScene("Range");
    engine->step(0.02f);
    auto* archerObject = engine->find("Archer");
    auto* archer = archerObject->getComponent<battle::Archer>();
    auto* unit = archerObject->getComponent<battle::Unit>();
    auto* animator = archerObject->getComponent<platform::Animator>();
    unit->setCurrentTarget(engine->find("Target"));
    animator->setBool("Attacking", true);
    unit->setEnabled(false);  // the shooting alone, without the unit's own steps
    // The loop begins at the archer's own point; from its start here, for round figures.
    engine->step(0.05f);
    animator->play("Attack");

    // Up to 0.95 of the loop: no shot; the held arrow shows from 0.25.
    engine->run(0.9, 0.05f);
    EXPECT_EQ(arrows(*engine), 0);
    EXPECT_TRUE(engine->find("Archer/Hand/Held")->activeSelf());
    // The first frame past 0.95 shoots, and the shot blocks another start for 0.1 s.
    engine->run(0.1, 0.05f);
    ASSERT_EQ(arrows(*engine), 1);
    EXPECT_TRUE(archer->shooting);
    EXPECT_FALSE(engine->find("Archer/Hand/Held")->activeSelf());
    EXPECT_FLOAT_EQ(archer->shootingForce,
                    platform::distance(archerObject->transform().position(), {10, 0, 0}));
    EXPECT_FALSE(archer->addArrowForce);

    // Facing +X, the forward push goes along +X: velocity += force / mass * 0.02 s.
    engine->step(0.02f);
    auto* arrow = archer->newArrow.get();
    ASSERT_TRUE(arrow);
    auto* body = arrow->getComponent<platform::Rigidbody>();
    // 550 * 0.02 = 11 along X and 120 * 0.02 = 2.4 up, for a mass of 1; the template turns gravity
    // off, so nothing pulls the second figure down.
    EXPECT_NEAR(body->velocity.x, 55 * 10 * 0.02f, 0.01f);
    EXPECT_NEAR(body->velocity.y, 12 * 10 * 0.02f, 0.01f);
    EXPECT_NEAR(body->velocity.z, 0, 0.01f);
    engine->run(0.1, 0.05f);
    EXPECT_FALSE(archer->shooting);
}

TEST(Ranged, ArrowsPassTheirOwnSideStickInTheOtherAndEndOnTheGround) {
    RangedContent content;
    auto engine = content.engine();
    engine->loadScene("Range");
    engine->step(0.02f);
    auto shot = [&](Vec3 at, Vec3 velocity) {
        auto* arrow = engine->instantiate("Arrow", at, platform::Quat());
        // The owner tells the arrow which side it belongs to, so it is set before the arrow first
        // moves; no archer has shot these arrows.
        arrow->getComponent<battle::Arrow>()->arrowOwner = engine->find("Archer")->ref();
        arrow->getComponent<platform::Rigidbody>()->velocity = velocity;
        return arrow->ref();
    };
    auto sparks = [&] {
        int n = 0;
        for (auto* o : engine->allObjects())
            n += o->name() == "Spark(Clone)" && o->activeInHierarchy();
        return n;
    };
    // Through the archer's own body (a Knight): nothing happens.
    auto& friendObject = engine->createObject("Friend");
    friendObject.setTag("Knight");
    friendObject.transform().setPosition({0, 5, 20});
    friendObject.addComponent<platform::SphereCollider>().radius = 1;
    // At speed 10 for 0.5 s the arrow covers 5 units, from z = 17 to 22, so it goes right through
    // the sphere that spans 19 to 21.
    auto passing = shot({0, 5, 17}, {0, 0, 10});
    engine->run(0.5, 0.02f);
    EXPECT_TRUE(passing.get()) << "passes its own side";
    EXPECT_EQ(sparks(), 0);

    auto& foe = engine->createObject("Foe");
    foe.setTag("Enemy");
    foe.transform().setPosition({0, 5, -20});
    foe.addComponent<platform::SphereCollider>().radius = 1;
    // The foe's near side is at z = -19; with its own radius of 0.2 the arrow touches it after 1.8
    // units, about 0.18 s.
    auto hitting = shot({0, 5, -17}, {0, 0, -10});
    engine->run(0.5, 0.02f);
    EXPECT_FALSE(hitting.get());
    EXPECT_EQ(sparks(), 1);

    // From 1 unit up the arrow meets the ground in about 0.08 s. The foe's spark is less than 2 s
    // old and still counts, which makes two.
    auto falling = shot({30, 1, 30}, {0, -10, 0});
    engine->run(0.3, 0.02f);
    EXPECT_FALSE(falling.get()) << "the ground ends it";
    EXPECT_EQ(sparks(), 2);
    engine->run(2.1, 0.02f);
    // By now the first arrow has outlived its 3 s as well, so zero also shows that running out of
    // time leaves no spark.
    EXPECT_EQ(sparks(), 0) << "effects go after their lifetime";

    // One that meets nothing is gone 3 s after it was made.
    auto lost = shot({0, 50, 0}, {0, 0, 0});
    engine->run(2.9, 0.02f);
    EXPECT_TRUE(lost.get());
    engine->run(0.2, 0.02f);
    EXPECT_FALSE(lost.get());
}

TEST(Ranged, ALineThatBeginsToShootTogetherLoosesItsShotsInDifferentSteps) {
    RangedContent content;
    nlohmann::json objects = nlohmann::json::array();
    const int kArchers = 5;
    for (int i = 0; i < kArchers; ++i) {
        std::string name = "Archer " + std::to_string(i);
        // The spawner's path starts with the archer's own name, so the names must differ for each
        // archer to shoot from its own hand.
        objects.push_back(
            {{"name", name},
             {"tag", "Knight"},
             {"position", {0, 0, 2 * i}},
             {"rotation", {0, 90, 0}},
             {"components",
              {{{"type", "Unit"}, {"attackTag", "Enemy"}, {"lives", 100}},
               {{"type", "Animator"}, {"controller", "shooter"}},
               {{"type", "Archer"}, {"arrow", "Arrow"}, {"arrowSpawner", name + "/Hand"}}}},
             {"children", {{{"name", "Hand"}, {"position", {0, 1.5, 0.5}}}}}});
    }
    content.scene("Volley", objects);
    content.setScenes({"Volley"});
    auto engine = content.engine();
    engine->loadScene("Volley");
    engine->step(0.02f);
    std::vector<battle::Archer*> line;
    for (int i = 0; i < kArchers; ++i) {
        auto* o = engine->find("Archer " + std::to_string(i));
        o->getComponent<battle::Unit>()->setEnabled(false);
        o->getComponent<platform::Animator>()->setBool("Attacking", true);
        line.push_back(o->getComponent<battle::Archer>());
    }
    std::vector<int> firstShot(kArchers, -1);
    // Sixty frames of 0.02 s make 1.2 s, enough for one loop of 1 s with its shooting mark at
    // 0.95. The flag stays up for about 0.1 s, some five frames, so a look after each frame does
    // not miss it.
    for (int frame = 0; frame < 60; ++frame) {
        engine->step(0.02f);
        for (int i = 0; i < kArchers; ++i) {
            if (firstShot[static_cast<size_t>(i)] < 0 && line[static_cast<size_t>(i)]->shooting)
                firstShot[static_cast<size_t>(i)] = frame;
        }
    }
    std::vector<int> sorted = firstShot;
    std::sort(sorted.begin(), sorted.end());
    // An archer that never shot keeps -1, so a smallest entry of 0 or more means that none is
    // missing.
    EXPECT_GE(sorted.front(), 0) << "every archer shot within its first loop";
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "no two in the same step";
}
