/*
 * Casts rays through a small fixed scene and checks which collider is hit, how far away and with
 * what normal. RayScene fills its world as it is constructed, and forward() gives the shared ray
 * along +Z, with the layer mask and trigger flag chosen by the caller. The world is never stepped
 * here, so adding, moving and switching off colliders must show in the next cast at once.
 */
#include <gtest/gtest.h>

#include "physics_scene.h"

using namespace platform;
using namespace physics_scene;

namespace {

// Along +Z from the origin: a trigger at z 2, a box on layer 1 at z 5, a box on layer 2 at
// z 10, all above a ground mesh on layer 0.
struct RayScene {
    // Must stay the first member: the ids below are made by adding colliders to it.
    PhysicsWorld world;
    ColliderId ground = addGround(world);
    ColliderId trigger = world.addCollider(box({0, 1, 2}, {1, 1, 1}, 3, true, 30));
    ColliderId near = world.addCollider(box({0, 1, 5}, {1, 1, 1}, 1, false, 10));
    ColliderId far = world.addCollider(box({0, 1, 10}, {1, 1, 1}, 2, false, 20));
    Ray forward(std::uint32_t mask, bool hitTriggers = false) const {
        // The direction has length 2 on purpose of scale: expected distances such as 4.5 are still
        // in world units, not in multiples of the direction.
        return {{0, 1, 0}, {0, 0, 2}, 100, mask, hitTriggers};
    }
};

}  // namespace

TEST(Raycast, NearestHitSkipsMaskedLayersAndTriggersByDefault) {
    RayScene scene;
    struct Case {
        const char* name;
        std::uint32_t mask;
        bool hitTriggers;
        ColliderId RayScene::*expected;
        float distance;
    };
    const Case cases[] = {
        {"everything but triggers", kAllLayers, false, &RayScene::near, 4.5f},
        {"layer 1 masked out", kAllLayers & ~layerBit(1), false, &RayScene::far, 9.5f},
        {"triggers asked for", kAllLayers, true, &RayScene::trigger, 1.5f},
        {"trigger's layer masked out", ~layerBit(3), true, &RayScene::near, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = scene.world.raycast(scene.forward(c.mask, c.hitTriggers));
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, scene.*c.expected);
        EXPECT_EQ(hit->userValue, scene.world.userValue(scene.*c.expected));
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
        // The ray starts at z 0, so the hit's z equals its distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit->normal.z, -1, 1e-4);
    }
    // Of the two layers let through, the trigger is skipped by default and the ground lies level
    // with the ray, 1 below it.
    EXPECT_FALSE(scene.world.raycast(scene.forward(layerBit(0) | layerBit(3))).has_value());
    // A ray of length 4 ends before the near box's face at 4.5.
    EXPECT_FALSE(scene.world.raycast({{0, 1, 0}, {0, 0, 1}, 4, kAllLayers, false}).has_value());
}

TEST(Raycast, DownOntoTheGroundMeshAndPastSwitchedOffColliders) {
    RayScene scene;
    auto hit = scene.world.raycast({{3.3f, 7, -2.1f}, {0, -1, 0}, 50, kAllLayers, false});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, scene.ground);
    EXPECT_NEAR(hit->distance, 7, 1e-4);
    EXPECT_NEAR(hit->normal.y, 1, 1e-5);

    scene.world.setEnabled(scene.near, false);
    hit = scene.world.raycast(scene.forward(kAllLayers));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, scene.far);

    // A collider moved by code is hit where it now is, before any step.
    scene.world.setPose(scene.far, {{0, 1, 3}, {}, {1, 1, 1}});
    hit = scene.world.raycast(scene.forward(kAllLayers));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, scene.far);
    // The near box is still switched off, and the moved box's face is at 3 - 0.5.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3);
}

TEST(Raycast, CastAllListsEachColliderOnceNearestFirst) {
    RayScene scene;
    auto hits = scene.world.raycastAll(scene.forward(kAllLayers, true));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, scene.trigger);
    EXPECT_EQ(hits[1].collider, scene.near);
    EXPECT_EQ(hits[2].collider, scene.far);
    EXPECT_NEAR(hits[2].distance, 9.5f, 1e-3);

    // Straight down through a ground of many triangles: one hit for the mesh.
    hits = scene.world.raycastAll({{0.5f, 5, 0.5f}, {0, -1, 0}, 20, layerBit(0), false});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, scene.ground);
}
