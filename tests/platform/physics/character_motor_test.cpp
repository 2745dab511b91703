#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/character_motor.h"

using namespace platform;
using namespace physics_scene;

namespace {

constexpr float kDt = PhysicsWorld::kFixedStep;

// Flat ground, and a character whose pose is at its feet: capsule radius 0.5, height 2.
struct CharacterScene {
    PhysicsWorld world;
    ColliderId ground = addGround(world);
    ColliderId capsule = addCharacter({0, 0.01f, 0});
    CharacterMotor motor{world, capsule};

    ColliderId addCharacter(Vec3 feet) {
        ColliderDesc desc;
        desc.shape = CapsuleShape{0.5f, 2.0f, {0, 1, 0}};
        desc.pose.position = feet;
        return world.addCollider(desc);
    }
    Vec3 feet() const { return world.pose(capsule).position; }
    // One frame of walking at `velocity` with gravity's fall folded in.
    int walk(Vec3 velocity) { return motor.move(velocity * kDt + Vec3{0, -9.81f * kDt * kDt, 0}); }
};

}  // namespace

TEST(CharacterMotor, WalkingIntoAWallOnFlatGroundTouchesSidesAndBelow) {
    CharacterScene scene;
    // The wall's near face is at z 1.
    scene.world.addCollider(box({0, 1.5f, 1.5f}, {10, 3, 1}));
    int flags = 0;
    for (int k = 0; k < 50; ++k) {
        flags = scene.walk({0, 0, 4});
    }
    EXPECT_EQ(flags, kCollidedSides | kCollidedBelow);
    EXPECT_TRUE(scene.motor.grounded());
    EXPECT_NEAR(scene.feet().z, 0.5f, 0.02f);
    EXPECT_NEAR(scene.feet().y, 0, 0.02f);

    // Pressing into the wall at an angle slides along it.
    float x = scene.feet().x;
    flags = scene.walk({3, 0, 3});
    EXPECT_EQ(flags, kCollidedSides | kCollidedBelow);
    EXPECT_NEAR(scene.feet().x, x + 3 * kDt, 0.01f);
    EXPECT_LE(scene.feet().z, 0.5f);
}

TEST(CharacterMotor, FlagsForOpenGroundAirCeilingAndBumps) {
    struct Case {
        const char* name;
        float obstacleHeight;  // a box ahead at z 1..2 this tall (0: none)
        bool ceiling;          // a slab over the head at height 2.3
        Vec3 velocity;
        int frames;
        int flags;
        float endZ;
        float endY;
    };
    const Case cases[] = {
        {"open ground", 0, false, {0, 0, 4}, 40, kCollidedBelow, 3.2f, 0},
        {"bump under the step offset is stepped over",
         0.2f,
         false,
         {0, 0, 2},
         40,
         kCollidedBelow,
         1.6f,
         0.2f},
        {"bump over the step offset blocks",
         0.5f,
         false,
         {0, 0, 2},
         40,
         kCollidedSides | kCollidedBelow,
         0.5f,
         0},
        {"jumping into a ceiling", 0, true, {0, 30, 0}, 1, kCollidedAbove, 0, 0.29f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterScene scene;
        if (c.obstacleHeight > 0) {
            scene.world.addCollider(box({0, c.obstacleHeight / 2, 1.5f}, {4, c.obstacleHeight, 1}));
        }
        if (c.ceiling) {
            scene.world.addCollider(box({0, 2.8f, 0}, {4, 1, 4}));
        }
        int flags = 0;
        for (int k = 0; k < c.frames; ++k) {
            flags = c.ceiling ? scene.motor.move(c.velocity * kDt) : scene.walk(c.velocity);
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(scene.motor.grounded(), (c.flags & kCollidedBelow) != 0);
        EXPECT_NEAR(scene.feet().z, c.endZ, 0.03f);
        EXPECT_NEAR(scene.feet().y, c.endY, 0.03f);
    }
}

TEST(CharacterMotor, FallsInTheAirAndLandsWithoutSinking) {
    CharacterScene scene;
    scene.world.setPose(scene.capsule, {{0, 3, 0}, {}, {1, 1, 1}});
    float fall = 0;
    int frames = 0;
    while (!scene.motor.grounded() && frames < 200) {
        fall += -9.81f * kDt;
        scene.motor.move({0, fall * kDt, 0});
        ++frames;
    }
    EXPECT_TRUE(scene.motor.grounded());
    EXPECT_GT(frames, 30);  // about 0.78 s of falling from 3 m
    EXPECT_NEAR(scene.feet().y, 0, 0.02f);
    EXPECT_GE(scene.feet().y, 0);
}

// Ramps from z 1 to z 3 up to a plateau: a gentle one is walked up, a steep one is a wall (the
// capsule's round bottom rests against a 60 degree slope at z 0.71).
TEST(CharacterMotor, ClimbsWalkableRampsButNotSteepOnes) {
    struct Case {
        const char* name;
        float rise;
        float endZ;
        float endY;
        int flags;
    };
    const Case cases[] = {
        {"22 degrees", 0.8f, 4.0f, 0.8f, kCollidedBelow},
        {"60 degrees", 3.46f, 0.71f, 0.0f, kCollidedSides | kCollidedBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterScene scene;
        ColliderDesc ramp;
        ramp.shape =
            MeshShape{{{-2, 0, 1}, {2, 0, 1}, {2, c.rise, 3}, {-2, c.rise, 3}}, {0, 2, 1, 0, 3, 2}};
        scene.world.addCollider(ramp);
        scene.world.addCollider(box({0, c.rise / 2, 4.5f}, {4, c.rise, 3}));
        int flags = 0;
        for (int k = 0; k < 100; ++k) {
            flags = scene.walk({0, 0, 2});
        }
        EXPECT_EQ(flags, c.flags);
        EXPECT_NEAR(scene.feet().z, c.endZ, 0.05f);
        EXPECT_NEAR(scene.feet().y, c.endY, 0.03f);
    }
}
