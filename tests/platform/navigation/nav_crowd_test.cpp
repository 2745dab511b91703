/*
 * Drives NavCrowd directly, without an engine, over the mesh of wallField(). A test adds agents,
 * gives them destinations and calls update() with a fixed step, then reads back position,
 * velocity, yaw and arrival. Nothing moves between updates, so the number of steps is the
 * simulated time: 50 steps are one second. Tests that need a clear straight run walk at z = 15 or
 * so, past the end of the wall at z = 10.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/navigation/fields.h"
#include "platform/navigation/nav_crowd.h"

using namespace platform;
using namespace navtest;

namespace {

constexpr float kStep = 0.02f;

// Leaves out y, so small height differences between the mesh and the ground do not count.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Steps until every listed agent has arrived or the time runs out; returns the seconds taken.
float runUntilArrived(NavCrowd& crowd, const std::vector<NavAgentId>& agents, float maxSeconds) {
    float t = 0;
    while (t < maxSeconds) {
        // Asked before each step, so agents that have already arrived take 0 seconds. Running out
        // of time is not reported as a failure, which is why callers check arrived() afterwards.
        if (std::all_of(agents.begin(), agents.end(),
                        [&](NavAgentId id) { return crowd.arrived(id); })) {
            break;
        }
        crowd.update(kStep);
        t += kStep;
    }
    return t;
}

class NavCrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = buildOrFail(wallField());
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use *mesh without checking it.
        ASSERT_NE(mesh, nullptr);
    }
    // Built anew for each test. The crowds are locals of the test bodies and refer to it, so they
    // are gone before it is.
    std::unique_ptr<NavMesh> mesh;
};

}  // namespace

TEST_F(NavCrowdTest, WalksRoundTheWallAndStopsWithinItsStoppingDistance) {
    for (float stoppingDistance : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(stoppingDistance);
        NavCrowd crowd(*mesh);
        NavAgentSettings settings;
        settings.stoppingDistance = stoppingDistance;
        NavAgentId agent = crowd.add({-10, 0, 0}, settings);
        ASSERT_TRUE(agent.valid());
        Vec3 goal = crowd.setDestination(agent, {10, 0, 0});
        // The straight line is 20 units and the way round the wall more than 28, so this holds for
        // either measure.
        EXPECT_GT(crowd.remainingDistance(agent), 19.0f);

        float closestToWall = 1e9f, widest = 0;
        for (float t = 0; t < 30 && !crowd.arrived(agent); t += kStep) {
            crowd.update(kStep);
            closestToWall = std::min(closestToWall, distanceToWall(crowd.position(agent)));
            widest = std::max(widest, std::fabs(crowd.position(agent).z));
        }
        ASSERT_TRUE(crowd.arrived(agent));
        EXPECT_GT(widest, 10.0f) << "went round the end of the wall";
        EXPECT_GT(closestToWall, 0.3f) << "kept about its radius from the wall";

        float left = flatDistance(crowd.position(agent), goal);
        // For a stopping distance of 3 the agent must end between 2.7 and 3.03 from the goal. For
        // 0 the lower bound is negative and only the upper one counts.
        EXPECT_LE(left, stoppingDistance + 0.03f);
        EXPECT_GE(left, stoppingDistance - 0.3f)
            << "braked for the stopping point, not short of it";
        // No wall lies between the agent and the goal by now, so the remaining path and the
        // straight distance must agree.
        EXPECT_NEAR(crowd.remainingDistance(agent), left, 0.05f);
        EXPECT_EQ(crowd.velocity(agent), Vec3{});
        EXPECT_NEAR(crowd.position(agent).y, 0, 0.01) << "stands on the ground, not above it";

        // Arrived, it stays put.
        Vec3 there = crowd.position(agent);
        for (int i = 0; i < 50; ++i)
            crowd.update(kStep);
        EXPECT_LT(flatDistance(crowd.position(agent), there), 1e-4f);
    }
}

TEST_F(NavCrowdTest, FacingTurnsTowardsTheVelocityAtTheAngularSpeed) {
    NavCrowd crowd(*mesh);
    NavAgentSettings settings;
    settings.angularSpeed = 90;
    // Faces +Z, walks towards +X: the 90 degree turn takes a second.
    NavAgentId agent = crowd.add({-15, 0, -15}, settings, 0);
    crowd.setDestination(agent, {15, 0, -15});
    // 25 steps are half a second, in which 90 degrees a second allows at most 45. The lower bound
    // is loose because the agent first has to pick up speed.
    for (int i = 0; i < 25; ++i)
        crowd.update(kStep);
    EXPECT_GT(crowd.yaw(agent), 5.0f);
    EXPECT_LE(crowd.yaw(agent), 45.01f);
    // Brings the total to 100 steps, two seconds, so the one-second turn has time to finish.
    for (int i = 0; i < 75; ++i)
        crowd.update(kStep);
    EXPECT_NEAR(crowd.yaw(agent), 90, 2);
    // Ties rotation() to yaw(): a yaw of 90 must turn +Z onto +X.
    Vec3 forward = crowd.rotation(agent) * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1, 0.01);
}

TEST_F(NavCrowdTest, SwitchedOffKeepsItsPlaceAndCarriesOnFromWhereItIsPut) {
    NavCrowd crowd(*mesh);
    NavAgentId agent = crowd.add({-10, 0, 15});
    Vec3 goal = crowd.setDestination(agent, {10, 0, 15});
    for (int i = 0; i < 50; ++i)
        crowd.update(kStep);
    Vec3 paused = crowd.position(agent);
    EXPECT_GT(paused.x, -9.0f);

    crowd.disable(agent);
    EXPECT_FALSE(crowd.isEnabled(agent));
    EXPECT_EQ(crowd.enabledAgentCount(), 0);
    // Skipped by the crowd: another agent walks through its place unhindered.
    NavAgentId other = crowd.add({paused.x - 3, 0, paused.z});
    crowd.setDestination(other, {paused.x + 3, 0, paused.z});
    // Three seconds for 6 units, so the other agent has to average at least 2 units a second to
    // arrive.
    for (int i = 0; i < 150; ++i)
        crowd.update(kStep);
    // Exact equality: a switched-off agent must not be nudged even when another walks through it.
    EXPECT_EQ(crowd.position(agent), paused);
    EXPECT_EQ(crowd.velocity(agent), Vec3{});
    EXPECT_TRUE(crowd.arrived(other));
    EXPECT_LT(std::fabs(crowd.position(other).z - paused.z), 0.05f) << "went straight through";
    // Leaves the first agent alone on the field for the rest of the test.
    crowd.remove(other);

    // Its object was moved while it was off (and a bit into the air): it starts from there.
    ASSERT_TRUE(crowd.enable(agent, {0, 3, 18}));
    EXPECT_NEAR(crowd.position(agent).x, 0, 0.01);
    EXPECT_NEAR(crowd.position(agent).z, 18, 0.01);
    // The height of 3 is dropped to the ground while x and z are kept.
    EXPECT_NEAR(crowd.position(agent).y, 0, 0.2);
    // The destination is not set again; the one given before disable() must have survived.
    runUntilArrived(crowd, {agent}, 20);
    EXPECT_TRUE(crowd.arrived(agent));
    EXPECT_LT(flatDistance(crowd.position(agent), goal), 0.03f);
}

TEST_F(NavCrowdTest, StoppedAgentHoldsItsPlaceWhileOthersGoRound) {
    NavCrowd crowd(*mesh);
    NavAgentId blocker = crowd.add({-10, 0, 15});
    crowd.setDestination(blocker, {10, 0, 15});
    for (int i = 0; i < 50; ++i)
        crowd.update(kStep);
    // Unlike a disabled agent, a stopped one stays in the crowd, so the walker has to steer round
    // it.
    crowd.setStopped(blocker, true);
    Vec3 held = crowd.position(blocker);

    NavAgentId walker = crowd.add({held.x - 6, 0, held.z});
    crowd.setDestination(walker, {held.x + 6, 0, held.z});
    float closest = 1e9f;
    // Checked after every step, since a push that was later undone would not show at the end.
    for (int i = 0; i < 300; ++i) {
        crowd.update(kStep);
        EXPECT_EQ(crowd.position(blocker), held);
        EXPECT_EQ(crowd.velocity(blocker), Vec3{});
        closest = std::min(closest, flatDistance(crowd.position(walker), held));
    }
    EXPECT_TRUE(crowd.arrived(walker));
    // Two radii of 0.5 touch at 1.0; 0.8 allows a slight squeeze but not a walk through the
    // middle.
    EXPECT_GT(closest, 0.8f) << "walked round the stopped agent";

    crowd.setStopped(blocker, false);
    runUntilArrived(crowd, {blocker}, 20);
    EXPECT_TRUE(crowd.arrived(blocker));
}

TEST_F(NavCrowdTest, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
    struct Case {
        const char* name;
        Vec3 target;
        Vec3 expected;
    };
    // The ground ends at x = 20 and the wall's face is at x = 1; the agent radius of 0.5 moves
    // these to 19.5 and 1.5. From x = 0.3 the +x side is 1.2 away and the -x side 1.8, so the
    // point leaves the wall on the +x side.
    const Case cases[] = {
        {"past the ground's edge", {60, 0, 5}, {19.5f, 0, 5}},
        {"high above the ground", {-15, 25, -15}, {-15, 0, -15}},
        {"inside the wall", {0.3f, 0, -4}, {1.5f, 0, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavCrowd crowd(*mesh);
        NavAgentId agent = crowd.add({5, 0, -15});
        Vec3 goal = crowd.setDestination(agent, c.target);
        EXPECT_LT(flatDistance(goal, c.expected), 0.3f);
        // The agent keeps the corrected point, not the target that was asked for.
        EXPECT_EQ(crowd.destination(agent), goal);
        runUntilArrived(crowd, {agent}, 30);
        EXPECT_TRUE(crowd.arrived(agent)) << "left " << crowd.remainingDistance(agent);
        EXPECT_LT(flatDistance(crowd.position(agent), goal), 0.03f);
    }
}

TEST(NavCrowdIsland, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    // The main ground ends at x = 20; an island lies beyond a gap from x = 24 to 34.
    NavMeshInput input = wallField();
    input.addQuad({29, 0, 0}, {10, 10});
    auto mesh = buildOrFail(input);
    ASSERT_NE(mesh, nullptr);
    NavCrowd crowd(*mesh);
    NavAgentId agent = crowd.add({10, 0, 0});
    Vec3 goal = crowd.setDestination(agent, {29, 0, 0});
    // The goal is not pulled back to the main ground. The agent therefore arrives about 9.5 units
    // short of it, so arrived() means the end of the reachable path and not necessarily the goal.
    EXPECT_NEAR(goal.x, 29, 0.1) << "the island is on the mesh";
    runUntilArrived(crowd, {agent}, 20);
    ASSERT_TRUE(crowd.arrived(agent));
    EXPECT_NEAR(crowd.position(agent).x, 19.5f, 0.3f) << "at the edge facing the island";
    EXPECT_NEAR(crowd.position(agent).z, 0, 0.3f);
}

TEST_F(NavCrowdTest, AgentsDoNotOverlap) {
    struct Case {
        const char* name;
        Vec3 startA, goalA, startB, goalB;
    };
    // With the same destination the two agents cannot both stand on the goal, so the test asks for
    // distance and movement but not for arrival.
    const Case cases[] = {
        {"head on", {-8, 0, 15}, {8, 0, 15}, {8, 0, 15}, {-8, 0, 15}},
        {"same destination", {-8, 0, 14}, {5, 0, 15}, {-8, 0, 16}, {5, 0, 15}},
        {"crossing", {-6, 0, 12}, {6, 0, 12}, {0, 0, 6}, {0, 0, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavCrowd crowd(*mesh);
        NavAgentId a = crowd.add(c.startA), b = crowd.add(c.startB);
        crowd.setDestination(a, c.goalA);
        crowd.setDestination(b, c.goalB);
        float closest = 1e9f;
        // Runs the full 15 seconds even after the agents have arrived, so crowding round the goal
        // is checked too.
        for (float t = 0; t < 15; t += kStep) {
            crowd.update(kStep);
            closest = std::min(closest, flatDistance(crowd.position(a), crowd.position(b)));
        }
        // Two radii of 0.5; the crowd resolves contacts within a few percent.
        EXPECT_GT(closest, 0.95f);
        float travelledA = flatDistance(crowd.position(a), c.startA);
        EXPECT_GT(travelledA, 5.0f) << "moved rather than stuck";
    }
}

TEST_F(NavCrowdTest, SameCallsGiveTheSameRun) {
    // Each run gets its own crowd on the same mesh, so equal results also show that the first run
    // left nothing behind that changes the second.
    auto run = [&] {
        NavCrowd crowd(*mesh);
        std::vector<NavAgentId> agents;
        for (int i = 0; i < 30; ++i) {
            // Odd agents start in the west and even ones in the east, so neighbours on a side are
            // 2 apart. Swapping the side and negating z sends the two groups through each other,
            // which gives the avoidance plenty to do.
            float z = -14.0f + static_cast<float>(i);
            agents.push_back(crowd.add({i % 2 ? -12.0f : 12.0f, 0, z}));
            crowd.setDestination(agents.back(), {i % 2 ? 12.0f : -12.0f, 0, -z});
        }
        for (int i = 0; i < 400; ++i)
            crowd.update(kStep);
        std::vector<Vec3> positions;
        for (NavAgentId id : agents)
            positions.push_back(crowd.position(id));
        return positions;
    };
    std::vector<Vec3> first = run(), second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compared exactly: a tolerance would hide small differences that grow over a longer run.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "agent " << i;
}

TEST_F(NavCrowdTest, CapacityAndRemovedAgents) {
    LogCapture capture;
    // Keeps the expected warning off the console; the capture still receives it.
    log::silencePrinter();
    NavCrowdSettings settings;
    settings.maxAgents = 2;
    NavCrowd crowd(*mesh, settings);
    NavAgentId a = crowd.add({-5, 0, 5}), b = crowd.add({5, 0, 5});
    EXPECT_FALSE(crowd.add({0, 0, 15}).valid());
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "the crowd is full (2 agents"));

    // Switched-off agents leave room; switching back on needs room again.
    crowd.disable(a);
    NavAgentId c = crowd.add({0, 0, 15});
    ASSERT_TRUE(c.valid());
    // b and c hold the two places, so a is refused and stays off.
    EXPECT_FALSE(crowd.enable(a, {-5, 0, 5}));
    EXPECT_FALSE(crowd.isEnabled(a));

    // A removed agent's id reads empty even once its slot is reused.
    crowd.remove(b);
    NavAgentId d = crowd.add({5, 0, -5});
    ASSERT_TRUE(d.valid());
    EXPECT_FALSE(crowd.contains(b));
    EXPECT_EQ(crowd.position(b), Vec3{});
    // A stale id must be ignored and not reach d, which was added after b was removed.
    crowd.setDestination(b, {0, 0, 0});
    EXPECT_FALSE(crowd.hasDestination(d));
    // a, c and d: agentCount() includes switched-off agents, while the limit of 2 applies to the
    // enabled ones.
    EXPECT_EQ(crowd.agentCount(), 3);
}
