/*
 * Tests navigation through a running engine: scenes are written as JSON, loaded by name and
 * stepped frame by frame. The tests steer the NavMeshAgent component and check the object's
 * transform, so they cover the link in both directions, from agent to object and from a moved
 * object back to the agent. Log messages are checked as well, because they are how a scene without
 * usable ground explains itself. Each test calls load() before it uses the engine or walker().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/navigation_system.h"
#include "support/temp_content.h"

using namespace platform;
using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 40 x 40 field with a wall across the middle (x -1..1, z -10..10) and one agent west of it.
json wallScene(json agentFields = json::object()) {
    json agent = {{"type", "NavMeshAgent"}};
    // Adds the caller's fields to the type, so a test names only the settings it cares about.
    agent.update(agentFields);
    return json::array({
        {{"name", "Ground"}, {"components", {{{"type", "NavWalkable"}, {"size", {40, 0, 40}}}}}},
        {{"name", "Wall"},
         {"position", {0, 1.5, 0}},
         {"components", {{{"type", "NavObstacle"}, {"size", {2, 3, 20}}}}}},
        {{"name", "Walker"}, {"position", {-10, 0, 0}}, {"components", {agent}}},
    });
}

class NavigationScene : public ::testing::Test {
protected:
    // The scene is written before the engine loads it, and one frame is stepped before the name is
    // compared, so tests start with a scene that has already run a frame.
    void load(const json& objects) {
        content.scene("field", objects);
        engine = content.engine();
        engine->loadScene("field");
        engine->step(kFrame);
        ASSERT_EQ(engine->activeSceneName(), "field") << capture.text();
    }
    // Looked up on each call, so it follows the engine that load() puts in place. It needs an
    // object named Walker with an agent on it.
    NavMeshAgent& walker() { return *engine->find("Walker")->getComponent<NavMeshAgent>(); }
    Vec3 walkerAt() { return engine->find("Walker")->transform().position(); }
    // Runs frames until the walker arrives; false when it did not within the time.
    bool walkUntilArrived(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            // Steps before asking, so a change made just before the call has a frame to take
            // effect.
            engine->step(kFrame);
            if (walker().arrived())
                return true;
        }
        return false;
    }

    LogCapture capture;
    testing_support::TestContent content;
    // Declared last and so destroyed first, while the content and the log capture still exist.
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(NavigationScene, AgentWalksRoundTheWallAndItsObjectFollowsAndTurns) {
    load(wallScene({{"stoppingDistance", 0.5}, {"angularSpeed", 360}}));
    EXPECT_TRUE(capture.contains("navigation: mesh for 'field' built in"));
    EXPECT_TRUE(capture.contains("polygons from 1 walkable surface and 1 obstacle"));

    walker().setDestination({10, 0, 0});
    float widest = 0;
    bool faced = false;
    for (float t = 0; t < 20 && !walker().arrived(); t += kFrame) {
        engine->step(kFrame);
        Vec3 at = walkerAt();
        // Tests the bare wall box without the agent radius, so it fails only if the object's
        // centre enters the wall.
        EXPECT_FALSE(std::fabs(at.x) < 1 && std::fabs(at.z) < 10) << "inside the wall";
        widest = std::max(widest, std::fabs(at.z));
        Vec3 v = walker().velocity();
        // Facing is judged only after 3 seconds and at a real walking speed, since a standing
        // agent has no direction to compare. A dot product of 0.95 is within about 18 degrees.
        if (t > 3 && v.length() > 1) {
            Vec3 forward = engine->find("Walker")->transform().forward();
            faced = faced || dot(forward, v.normalized()) > 0.95f;
        }
    }
    ASSERT_TRUE(walker().arrived());
    EXPECT_GT(widest, 10.0f);
    EXPECT_TRUE(faced) << "the object turns to face where it walks";
    EXPECT_LE(distance(walkerAt(), {10, 0, 0}), 0.5f + 0.03f);
    EXPECT_NEAR(walker().remainingDistance(), distance(walkerAt(), {10, 0, 0}), 0.05f);
}

TEST_F(NavigationScene, SwitchedOffKeepsItsPlaceAndCarriesOnFromWhereItsObjectIsPut) {
    load(wallScene());
    walker().setDestination({-10, 0, 15});
    engine->run(1.0, kFrame);
    Object& object = *engine->find("Walker");
    object.setActive(false);
    Vec3 paused = object.transform().position();
    engine->run(1.0, kFrame);
    EXPECT_EQ(object.transform().position(), paused);

    // Moved while off, it starts from there.
    object.transform().setPosition({-15, 0, 5});
    // Switched on only after the move, so the agent joins the crowd at the new place.
    object.setActive(true);
    engine->step(kFrame);
    EXPECT_LT(distance(walkerAt(), {-15, 0, 5}), 0.2f);
    // No new destination is given: the one set before switching off must still hold.
    ASSERT_TRUE(walkUntilArrived(10));
    EXPECT_LT(distance(walkerAt(), {-10, 0, 15}), 0.03f);
}

TEST_F(NavigationScene, GameCodeCanTeleportStopAndRetuneTheAgent) {
    load(wallScene());
    walker().setDestination({10, 0, 15});
    engine->run(0.5, kFrame);

    // Moving the transform teleports the agent.
    engine->find("Walker")->transform().setPosition({5, 0, 15});
    engine->step(kFrame);
    EXPECT_LT(distance(walkerAt(), {5, 0, 15}), 0.2f);

    // The stop flag set directly holds it.
    walker().isStopped = true;
    // The flag is a plain field, so it takes a step to reach the crowd; only then is the place to
    // be held read.
    engine->step(kFrame);
    Vec3 held = walkerAt();
    engine->run(1.0, kFrame);
    EXPECT_EQ(walkerAt(), held);
    EXPECT_EQ(walker().velocity(), Vec3{});

    // A new speed set directly takes effect at the next step.
    walker().isStopped = false;
    walker().speed = 1.0f;
    // About 5 units remain at the start, so after 1.5 seconds at 1 unit a second the agent is
    // still well short of braking for its goal.
    engine->run(1.5, kFrame);
    EXPECT_NEAR(walker().velocity().length(), 1.0f, 0.05f);
    ASSERT_TRUE(walkUntilArrived(10));
}

TEST_F(NavigationScene, RebuildCutsANewObstacleAndAgentsKeepTheirDestinations) {
    load(wallScene());
    walker().setDestination({-10, 0, 15});
    engine->step(kFrame);
    // A hut is put down across the way.
    Object& hut = engine->createObject("Hut");
    hut.transform().setPosition({-10, 1, 8});
    // Sizes are full lengths: the hut covers x -16 to -4 and z 7 to 9, right across the straight
    // way north. Gaps remain at both ends, 4 wide to the ground's edge and 3 wide to the wall.
    hut.addComponent<NavObstacle>().size = {12, 2, 2};
    // Called before another frame is stepped, so the agent gets no chance to walk on the old mesh
    // with the hut in place.
    ASSERT_TRUE(engine->system<NavigationSystem>()->rebuild());
    EXPECT_TRUE(walker().hasDestination());
    float widest = 0;
    for (float t = 0; t < 20 && !walker().arrived(); t += kFrame) {
        engine->step(kFrame);
        Vec3 at = walkerAt();
        EXPECT_FALSE(std::fabs(at.x + 10) < 6 && std::fabs(at.z - 8) < 1) << "inside the hut";
        widest = std::max(widest, std::fabs(at.x + 10));
    }
    EXPECT_TRUE(walker().arrived());
    // The hut reaches 6 to either side of x = -10, so going round an end takes the agent further
    // out than that.
    EXPECT_GT(widest, 6.0f) << "went round the hut";
}

TEST_F(NavigationScene, ScenesWithoutUsableGroundSayWhy) {
    struct Case {
        const char* name;
        json objects;
        const char* expected;  // nullptr: the scene has no navigation and says nothing
    };
    const Case cases[] = {
        {"no navigation at all", json::array({{{"name", "Rock"}}}), nullptr},
        {"agents without ground",
         json::array({{{"name", "Walker"}, {"components", {{{"type", "NavMeshAgent"}}}}}}),
         "has 1 NavMeshAgent but no NavWalkable ground; add a NavWalkable"},
        {"ground narrower than the agents",
         json::array({{{"name", "Plank"},
                       {"components", {{{"type", "NavWalkable"}, {"size", {0.6, 0, 10}}}}}},
                      {{"name", "Walker"}, {"components", {{{"type", "NavMeshAgent"}}}}}}),
         "no walkable area is left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::silencePrinter();
        // The capture is shared by the cases, so messages from the one before must not count for
        // this one.
        capture.clear();
        load(c.objects);
        if (c.expected) {
            EXPECT_TRUE(capture.contains(LogLevel::Error, c.expected)) << capture.text();
            EXPECT_EQ(engine->system<NavigationSystem>()->mesh(), nullptr);
            // The agent stays put and answers without a mesh.
            engine->run(0.5, kFrame);
            // Staying put for want of a mesh must not be taken for arrival.
            EXPECT_FALSE(walker().arrived());
        } else {
            // This scene has no Walker, so only the log is checked; even a harmless message that
            // mentions navigation would fail.
            EXPECT_FALSE(capture.contains("navigation")) << capture.text();
        }
    }
}
