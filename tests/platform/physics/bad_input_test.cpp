/*
 * Gives a PhysicsWorld colliders and changes it cannot use, and checks both the outcome and the
 * logged reason. The first test adds each bad ColliderDesc to a fresh world and expects no id, an
 * error holding the reason and no collider left behind. The second works on one world throughout,
 * so its later checks build on the ball that the earlier ones left in place.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/core/log.h"

using namespace platform;
using namespace physics_scene;

TEST(PhysicsBadInput, UnusableCollidersAreRefusedWithAReason) {
    struct Case {
        const char* name;
        ColliderDesc desc;
        const char* reason;
    };
    ColliderDesc outOfRange;
    // Three vertices allow indices 0 to 2, so 3 is the first bad one.
    outOfRange.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}};
    ColliderDesc unfinished;
    // Every index is in range here; only the count of 4 is wrong.
    unfinished.shape = MeshShape{{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}};
    ColliderDesc flatScale = box({}, {1, 1, 1});
    flatScale.pose.scale = {1, 0, 1};
    const Case cases[] = {
        {"mesh index past the vertices", outOfRange, "mesh index 3 is past its 3 vertices"},
        {"mesh with an unfinished triangle", unfinished, "whole number of triangles"},
        {"box scaled flat", flatScale, "box size must be above 0"},
        {"sphere of no radius", sphere({}, 0), "sphere radius must be above 0"},
        {"layer past 31", box({}, {1, 1, 1}, 32), "layers run from 0 to 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        LogCapture capture;
        EXPECT_EQ(world.addCollider(c.desc), kNoCollider);
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.reason)) << capture.text();
        EXPECT_EQ(world.colliderCount(), 0u);
    }
}

TEST(PhysicsBadInput, BadChangesKeepWhatWorkedAndUnknownIdsAreReported) {
    PhysicsWorld world;
    LogCapture capture;
    ColliderId ball = world.addCollider(sphere({0, 0, 0}, 1));
    world.setShape(ball, SphereShape{-1, {}});
    EXPECT_TRUE(capture.contains("keeps its old shape"));
    EXPECT_EQ(std::get<SphereShape>(*world.shape(ball)).radius, 1);
    // The cast shows the old sphere still collides, beyond its stored radius being unchanged.
    EXPECT_TRUE(world.raycast({{0, 0, -5}, {0, 0, 1}}).has_value());

    world.setLayer(ball, -1);
    EXPECT_EQ(world.layer(ball), 0);
    world.attachBody(ball, {0});
    EXPECT_FALSE(world.hasBody(ball));
    ColliderId ground = addGround(world);
    world.attachBody(ground, {});
    EXPECT_TRUE(capture.contains("meshes are static ground"));
    EXPECT_FALSE(world.hasBody(ground));

    world.removeCollider(ball);
    // Drops the earlier messages, so the match below must come from setPose on the removed id.
    capture.clear();
    world.setPose(ball, {});
    EXPECT_TRUE(capture.contains(LogLevel::Error, "no such collider"));
    EXPECT_FALSE(world.raycast({{0, 0, -5}, {0, 0, 1}}).has_value());
}
