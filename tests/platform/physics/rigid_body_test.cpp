/*
 * Steps worlds holding rigid bodies and compares the poses and velocities with the formula for a
 * thrown body, with resting on the ground, and with a second identical run. A body is attached to
 * a collider that already exists, and is then pushed, stopped and read through that collider's id.
 * A force acts in the step that follows it, so tests add it before stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_scene.h"

using namespace platform;
using namespace physics_scene;

TEST(RigidBody, OneStepForceFliesTheBallisticArcThenStopHoldsIt) {
    PhysicsWorld world;
    const float dt = PhysicsWorld::kFixedStep;
    const float mass = 2;
    const Vec3 force{50, 600, -25};
    const Vec3 start{1, 2, 3};
    ColliderId ball = world.addCollider(sphere(start, 0.2f));
    world.attachBody(ball, {mass, {}, false, true});
    world.addForce(ball, force);

    // The force acts for one step only: it launches at u = F / m * dt.
    const Vec3 launch = force / mass * dt;
    const float g = PhysicsWorld::kGravity;
    int steps = 0;
    for (; steps < 60; ++steps) {
        world.step(dt);
        // The pose is read after the step, so the first pass is already at one dt.
        float t = dt * static_cast<float>(steps + 1);
        Vec3 p = world.pose(ball).position;
        Vec3 v = world.velocity(ball);
        EXPECT_NEAR(v.x, launch.x, 1e-4);
        EXPECT_NEAR(v.z, launch.z, 1e-4);
        EXPECT_NEAR(v.y, launch.y + g * t, 1e-3);
        EXPECT_NEAR(p.x, start.x + launch.x * t, 1e-3);
        EXPECT_NEAR(p.z, start.z + launch.z * t, 1e-3);
        // The fixed-step integrator trails the continuous arc by |g| dt t / 2 at most.
        float arc = start.y + launch.y * t + 0.5f * g * t * t;
        // Updating velocity before position in each of n steps sums to g * dt * dt * n * (n + 1) /
        // 2, which is the arc's g * t * t / 2 plus g * dt * t / 2. The tolerance allows for that
        // second part.
        EXPECT_NEAR(p.y, arc, std::fabs(g) * dt * t / 2 + 1e-3) << "t " << t;
    }
    float peak = start.y + launch.y * launch.y / (2 * -g);
    EXPECT_LT(world.pose(ball).position.y, peak);

    world.stop(ball);
    // Read after stop(), so the exact comparison below covers only the steps that follow.
    Pose stopped = world.pose(ball);
    EXPECT_TRUE(world.isKinematic(ball));
    for (int k = 0; k < 10; ++k) {
        world.step(dt);
    }
    EXPECT_EQ(world.pose(ball).position, stopped.position);
    EXPECT_EQ(world.velocity(ball), Vec3{});
    // Being kinematic now, it goes where code puts it (e.g. following what it stuck into).
    world.setPose(ball, {{0, 5, 0}, {}, {1, 1, 1}});
    world.step(dt);
    EXPECT_EQ(world.pose(ball).position, (Vec3{0, 5, 0}));
}

TEST(RigidBody, RestsOnTheGroundAndHonoursGravityAndKinematicFlags) {
    PhysicsWorld world;
    addGround(world);
    ColliderId falling = world.addCollider(box({0, 2, 0}, {1, 1, 1}));
    ColliderId floating = world.addCollider(box({3, 2, 0}, {1, 1, 1}));
    ColliderId held = world.addCollider(box({-3, 2, 0}, {1, 1, 1}));
    world.attachBody(falling, {});
    // The third value makes a body kinematic and the fourth turns gravity on. This one is free to
    // move but has nothing pulling it; the held one has gravity on, yet stays put because it is
    // kinematic.
    world.attachBody(floating, {1, {}, false, false});
    world.attachBody(held, {1, {}, true, true});
    for (int k = 0; k < 150; ++k) {
        world.step();
    }
    EXPECT_NEAR(world.pose(falling).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(world.velocity(falling).y, 0, 0.05f);
    EXPECT_EQ(world.pose(floating).position.y, 2);
    EXPECT_EQ(world.pose(held).position.y, 2);
    world.addForce(held, {0, 1000, 0});
    world.step();
    EXPECT_EQ(world.pose(held).position.y, 2);
}

// The same inputs give the same outputs, bit for bit.
TEST(RigidBody, TwoWorldsFedTheSameInputsAgreeExactly) {
    // Builds everything from nothing on each call, so the two runs share no state.
    auto run = [] {
        PhysicsWorld world;
        addGround(world);
        // A trigger in the bodies' way, so that trigger events enter the trace too.
        world.addCollider(box({0, 0.5f, 0}, {6, 1, 6}, 0, true));
        std::vector<ColliderId> bodies;
        for (int i = 0; i < 12; ++i) {
            ColliderDesc desc = i % 2
                                    ? sphere({0.3f * i, 2 + 0.7f * i, 0.1f * i}, 0.4f)
                                    : box({0.3f * i, 2 + 0.7f * i, -0.1f * i}, {0.6f, 0.6f, 0.6f});
            desc.pose.rotation = Quat::fromEuler(10.0f * i, 20.0f * i, 0);
            bodies.push_back(world.addCollider(desc));
            world.attachBody(bodies.back(), {1 + 0.1f * i});
        }
        std::vector<float> trace;
        for (int k = 0; k < 120; ++k) {
            if (k % 10 == 0) {
                // Pushes body 0 at k = 0 up to body 11 at k = 110, one push each. More steps would
                // need more bodies, or the index would run past the end.
                world.addForce(bodies[k / 10], {30, 200, -10});
            }
            world.step();
            for (ColliderId id : bodies) {
                Pose p = world.pose(id);
                trace.insert(trace.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x,
                                           p.rotation.w});
            }
            for (const TriggerEvent& e : world.triggerEvents()) {
                trace.insert(trace.end(),
                             {static_cast<float>(e.phase), static_cast<float>(e.second)});
            }
        }
        return trace;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compares the floats exactly, with no tolerance. A NaN in the trace would also fail here, as
    // it never equals itself.
    EXPECT_TRUE(first == second);
}
