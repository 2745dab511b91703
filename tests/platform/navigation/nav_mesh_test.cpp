#include <gtest/gtest.h>

#include <string>

#include "platform/navigation/fields.h"
#include "platform/navigation/nav_mesh_builder.h"

using namespace platform;
using namespace navtest;

namespace {

// The closest a path segment comes to the wall of wallField() (sampled finely).
float segmentClearance(Vec3 a, Vec3 b) {
    float nearest = 1e9f;
    for (int i = 0; i <= 200; ++i)
        nearest = std::min(nearest, distanceToWall(lerp(a, b, i / 200.0f)));
    return nearest;
}

}  // namespace

TEST(NavMeshBuild, PathGoesRoundTheWallKeepingTheAgentRadiusClear) {
    auto mesh = buildOrFail(wallField());
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->polygonCount(), 0);
    // The automatic cell is half the agent radius.
    EXPECT_FLOAT_EQ(mesh->settings().cellSize, 0.25f);

    std::vector<Vec3> path = mesh->findPath({-10, 0, 0}, {10, 0, 0});
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the wall";
    EXPECT_NEAR(path.front().x, -10, 0.1);
    EXPECT_NEAR(path.back().x, 10, 0.1);
    for (size_t i = 1; i < path.size(); ++i) {
        // The mesh keeps the radius (0.5) clear of the wall, less the outline's simplification
        // (about a cell) at its corners.
        EXPECT_GT(segmentClearance(path[i - 1], path[i]), 0.25f)
            << "segment " << i << " from x " << path[i - 1].x << " z " << path[i - 1].z;
    }
    // No polygon under the wall or within the radius of it.
    EXPECT_FALSE(onMesh(*mesh, {0, 0, 0}));
    EXPECT_FALSE(onMesh(*mesh, {1.4f, 0, 0}));
    EXPECT_TRUE(onMesh(*mesh, {1.6f, 0, 0}));
}

TEST(NavMeshBuild, ObstacleCutsFollowTheBoxShapeAndHeight) {
    struct Case {
        const char* name;
        NavBox box;
        Vec3 probe;
        bool walkable;
    };
    const Case cases[] = {
        // A long thin box along x cuts along x; turned by 90 degrees it cuts along z instead.
        {"along x cuts its length", {{0, 1, 0}, {5, 1, 0.5f}, {}}, {4, 0, 0}, false},
        {"along x leaves the side", {{0, 1, 0}, {5, 1, 0.5f}, {}}, {0, 0, 4}, true},
        {"turned cuts its length",
         {{0, 1, 0}, {5, 1, 0.5f}, Quat::fromEuler(0, 90, 0)},
         {0, 0, 4},
         false},
        {"turned leaves the side",
         {{0, 1, 0}, {5, 1, 0.5f}, Quat::fromEuler(0, 90, 0)},
         {4, 0, 0},
         true},
        {"diagonal cuts its diagonal",
         {{0, 1, 0}, {5, 1, 0.5f}, Quat::fromEuler(0, 45, 0)},
         {2.5f, 0, -2.5f},
         false},
        // Thinner than a cell still blocks.
        {"thin wall", {{0, 1, 0}, {0.05f, 1, 5}, {}}, {0, 0, 0}, false},
        // Higher than an agent's head is a roof, not an obstacle; lower is in the way.
        {"box above the agents' heads", {{0, 4, 0}, {3, 1, 3}, {}}, {0, 0, 0}, true},
        {"box hanging to head height", {{0, 2.5f, 0}, {3, 1, 3}, {}}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshInput input = wallField(false);
        input.obstacles.push_back(c.box);
        auto mesh = buildOrFail(input);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(onMesh(*mesh, c.probe), c.walkable);
    }
}

TEST(NavMeshBuild, EitherWindingIsGroundButSteepSlopesAreNot) {
    NavMeshInput clockwise, counter;
    clockwise.addTriangle({-10, 0, -10}, {10, 0, -10}, {0, 0, 10});
    counter.addTriangle({-10, 0, -10}, {0, 0, 10}, {10, 0, -10});
    EXPECT_NE(buildOrFail(clockwise), nullptr);
    EXPECT_NE(buildOrFail(counter), nullptr);

    // A 30 degree ramp is walkable for a 45 degree agent and not for a 20 degree one.
    NavMeshInput ramp;
    ramp.addQuad({0, 0, 0}, {20, 20}, Quat::fromEuler(30, 0, 0));
    EXPECT_NE(buildOrFail(ramp), nullptr);
    NavMeshSettings strict;
    strict.agentMaxSlope = 20;
    LogCapture capture;
    EXPECT_EQ(buildNavMesh(ramp, strict), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "steeper than 20 degrees"));
}

TEST(NavMeshBuild, FailuresNameTheStepAndTheRemedy) {
    log::silencePrinter();
    NavMeshInput badIndex = wallField(false);
    badIndex.triangles.push_back(0);
    badIndex.triangles.push_back(1);
    badIndex.triangles.push_back(99);
    NavMeshInput unfinished = wallField(false);
    unfinished.triangles.push_back(0);
    NavMeshInput narrow;
    narrow.addQuad({0, 0, 0}, {0.8f, 30});  // narrower than an agent 1 wide
    NavMeshInput covered = wallField(false);
    covered.obstacles.push_back({{0, 1, 0}, {25, 1, 25}, {}});
    NavMeshInput huge;
    huge.addQuad({0, 0, 0}, {1000, 1000});
    NavMeshSettings fine;
    fine.cellSize = 0.1f;
    NavMeshSettings noHeight;
    noHeight.agentHeight = 0;

    struct Case {
        const char* name;
        const NavMeshInput* input;
        NavMeshSettings settings;
        std::string fragment;
    };
    const NavMeshInput empty;
    const NavMeshInput ground = wallField(false);
    const Case cases[] = {
        {"no triangles", &empty, {}, "no walkable triangles"},
        {"index out of range", &badIndex, {}, "triangle 2 uses vertex 99 of 4"},
        {"loose indices", &unfinished, {}, "not a multiple of three"},
        {"too narrow", &narrow, {}, "no walkable area is left"},
        {"covered by an obstacle", &covered, {}, "after cutting 1 obstacles"},
        {"grid too fine", &huge, fine, "raise cellSize to at least 0.244"},
        {"bad agent", &ground, noHeight, "agent settings are out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_EQ(buildNavMesh(*c.input, c.settings), nullptr);
        EXPECT_TRUE(capture.contains(LogLevel::Error, "navigation: building the mesh failed"));
        EXPECT_TRUE(capture.contains(c.fragment)) << capture.text();
    }
}

TEST(NavMeshQuery, NearestPointReachesTheMeshFromAnywhere) {
    auto mesh = buildOrFail(wallField());
    ASSERT_NE(mesh, nullptr);
    struct Case {
        Vec3 from;
        Vec3 expected;
    };
    // Ground edges are 20 away, less the 0.5 radius.
    const Case cases[] = {
        {{100, 0, 0}, {19.5f, 0, 0}},
        {{-5, 30, 5}, {-5, 0, 5}},
        {{0, -8, 15}, {0, 0, 15}},
        {{0.2f, 0, 3}, {1.5f, 0, 3}},  // inside the wall: out to its nearer side
    };
    for (const Case& c : cases) {
        NavPoint p = mesh->nearestPoint(c.from);
        ASSERT_TRUE(p.found());
        EXPECT_NEAR(p.position.x, c.expected.x, 0.3) << c.from.x << " " << c.from.z;
        EXPECT_NEAR(p.position.y, c.expected.y, 0.3);
        EXPECT_NEAR(p.position.z, c.expected.z, 0.3);
    }
}
