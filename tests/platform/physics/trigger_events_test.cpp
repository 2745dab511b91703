/*
 * Checks the trigger events a physics world reports after a step: the phase of a pair, its two
 * collider ids and their user values. The tests place colliders in a fresh world, step it through
 * one helper and compare the returned list with what the geometry demands. A pair goes from Enter
 * through Stay to Leave, so what a step should report depends on the steps before it. Poses and
 * switches are changed between steps and show up in the next list.
 */
#include <gtest/gtest.h>

#include <functional>

#include "physics_scene.h"
#include "platform/core/log.h"

using namespace platform;
using namespace physics_scene;

namespace {

// Returns the list by value, so a test can keep it while it goes on changing the world. Every call
// advances the world by one step, even when the result is only looked at once.
std::vector<TriggerEvent> stepEvents(PhysicsWorld& world) {
    world.step();
    return world.triggerEvents();
}

// The order of first and second matters: the lower id is expected in first. EXPECT is used
// throughout, so one wrong event shows all its differing fields.
void expectEvent(const TriggerEvent& event, TriggerPhase phase, ColliderId first, ColliderId second,
                 std::uint64_t firstUser, std::uint64_t secondUser) {
    EXPECT_EQ(event.phase, phase);
    EXPECT_EQ(event.first, first);
    EXPECT_EQ(event.second, second);
    EXPECT_EQ(event.firstUser, firstUser);
    EXPECT_EQ(event.secondUser, secondUser);
}

}  // namespace

TEST(TriggerEvents, ColliderPassingThroughAVolumeEntersStaysAndLeavesOnce) {
    PhysicsWorld world;
    ColliderId volume = world.addCollider(box({0, 0, 0}, {2, 2, 2}, 0, true, 100));
    ColliderId ball = world.addCollider(sphere({-3, 0, 0}, 0.25f, 200));

    // The sphere touches the 2-wide box while |x| < 1.25; positions stay clear of that edge.
    std::string phases;
    // Stays -1 if the phase never comes, which fails the checks at the end.
    int enterStep = -1, leaveStep = -1;
    for (int k = 0; k <= 60; ++k) {
        // The pose is set before the step, so event k belongs to position k: k = 17 gives x =
        // -1.33, still outside, and k = 18 gives -1.23, inside.
        world.setPose(ball, {{-3.03f + 0.1f * k, 0, 0}, {}, {1, 1, 1}});
        auto events = stepEvents(world);
        ASSERT_LE(events.size(), 1u) << "step " << k;
        if (events.empty()) {
            continue;
        }
        // The event's own phase is passed back in, so this line checks only ids and users. The
        // phases are judged together after the loop.
        expectEvent(events[0], events[0].phase, volume, ball, 100, 200);
        switch (events[0].phase) {
            case TriggerPhase::Enter:
                phases += 'E';
                enterStep = k;
                break;
            case TriggerPhase::Stay:
                phases += 'S';
                break;
            case TriggerPhase::Leave:
                phases += 'L';
                leaveStep = k;
                break;
        }
    }
    EXPECT_EQ(enterStep, 18);  // x = -1.23
    EXPECT_EQ(leaveStep, 43);  // x = 1.27
    // Steps 19 to 42 lie between the Enter at 18 and the Leave at 43, which makes 24 Stays.
    EXPECT_EQ(phases, "E" + std::string(24, 'S') + "L");
}

TEST(TriggerEvents, PairsComeSortedByIdsIncludingTriggerAgainstTrigger) {
    PhysicsWorld world;
    ColliderId a = world.addCollider(box({0, 0, 0}, {2, 2, 2}, 0, true, 1));
    ColliderId b = world.addCollider(sphere({0.5f, 0, 0}, 0.3f, 2));
    ColliderId c = world.addCollider(sphere({-0.5f, 0, 0}, 0.3f, 3));
    // Spans x from 0.7 to 1.7, so it cuts into a and reaches b, whose right edge is at 0.8, but
    // not c, which ends at -0.2.
    ColliderId d = world.addCollider(box({1.2f, 0, 0}, {1, 1, 1}, 0, true, 4));
    ColliderId lone = world.addCollider(sphere({10, 0, 0}, 0.3f, 5));
    ColliderId solidNeighbour = world.addCollider(sphere({-0.2f, 0, 0}, 0.3f, 6));
    // The expected order below rests on ids growing in the order of creation.
    ASSERT_TRUE(a < b && b < c && c < d && d < lone && lone < solidNeighbour);

    // b, c and the neighbour overlap each other too, but no trigger is in those pairs.
    auto events = stepEvents(world);
    ASSERT_EQ(events.size(), 5u);
    expectEvent(events[0], TriggerPhase::Enter, a, b, 1, 2);
    expectEvent(events[1], TriggerPhase::Enter, a, c, 1, 3);
    expectEvent(events[2], TriggerPhase::Enter, a, d, 1, 4);
    expectEvent(events[3], TriggerPhase::Enter, a, solidNeighbour, 1, 6);
    // Here the trigger d comes second: the pair is ordered by id, not by which side is the
    // trigger.
    expectEvent(events[4], TriggerPhase::Enter, b, d, 2, 4);

    // One move takes b out of both triggers at once, so two Leaves must come in the same step, in
    // their sorted places among the Stays.
    world.setPose(b, {{-5, 0, 0}, {}, {1, 1, 1}});
    world.setUserValue(c, 33);
    events = stepEvents(world);
    ASSERT_EQ(events.size(), 5u);
    expectEvent(events[0], TriggerPhase::Leave, a, b, 1, 2);
    // Stay carries the user value as it is now, 33, not the 3 it entered with.
    expectEvent(events[1], TriggerPhase::Stay, a, c, 1, 33);
    expectEvent(events[2], TriggerPhase::Stay, a, d, 1, 4);
    expectEvent(events[3], TriggerPhase::Stay, a, solidNeighbour, 1, 6);
    expectEvent(events[4], TriggerPhase::Leave, b, d, 2, 4);
}

// Every way of taking a collider out of a volume while it sits inside reports Leave at the
// next step, carrying the users it had, and nothing after that.
TEST(TriggerEvents, SwitchingOffOrRemovingInsideAVolumeLeavesIt) {
    // putBack is empty where the change can't be undone, as for a removed collider, and the test
    // then skips the return.
    struct Case {
        const char* name;
        std::function<void(PhysicsWorld&, ColliderId volume, ColliderId ball)> takeOut;
        std::function<void(PhysicsWorld&, ColliderId volume, ColliderId ball)> putBack;
    };
    const Case cases[] = {
        {"collider switched off",
         [](PhysicsWorld& w, ColliderId, ColliderId b) { w.setEnabled(b, false); },
         [](PhysicsWorld& w, ColliderId, ColliderId b) { w.setEnabled(b, true); }},
        {"volume switched off",
         [](PhysicsWorld& w, ColliderId v, ColliderId) { w.setEnabled(v, false); },
         [](PhysicsWorld& w, ColliderId v, ColliderId) { w.setEnabled(v, true); }},
        {"collider removed", [](PhysicsWorld& w, ColliderId, ColliderId b) { w.removeCollider(b); },
         nullptr},
        {"volume no longer a trigger",
         [](PhysicsWorld& w, ColliderId v, ColliderId) { w.setTrigger(v, false); },
         [](PhysicsWorld& w, ColliderId v, ColliderId) { w.setTrigger(v, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        ColliderId volume = world.addCollider(box({0, 0, 0}, {4, 4, 4}, 0, true, 7));
        ColliderId ball = world.addCollider(sphere({0, 0, 0}, 0.5f, 9));
        ASSERT_EQ(stepEvents(world).size(), 1u);
        // This call makes a second step: the first gave the Enter, this one the Stay, so the pair
        // is settled before the collider is taken out.
        ASSERT_EQ(stepEvents(world)[0].phase, TriggerPhase::Stay);

        c.takeOut(world, volume, ball);
        auto events = stepEvents(world);
        ASSERT_EQ(events.size(), 1u);
        expectEvent(events[0], TriggerPhase::Leave, volume, ball, 7, 9);
        EXPECT_TRUE(stepEvents(world).empty());

        // Coming back counts as a new Enter, not as a Stay carried on from before.
        if (c.putBack) {
            c.putBack(world, volume, ball);
            events = stepEvents(world);
            ASSERT_EQ(events.size(), 1u);
            EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
        }
    }
}

TEST(TriggerEvents, FallingBodyEntersAtTheStepItReachesTheVolume) {
    PhysicsWorld world;
    // A thin plate the body crosses: the event must describe where the body is after the step.
    ColliderId plate = world.addCollider(box({0, 0, 0}, {4, 0.2f, 4}, 0, true));
    ColliderId ball = world.addCollider(sphere({0, 3, 0}, 0.1f));
    world.attachBody(ball, {});
    for (int k = 0; k < 100; ++k) {
        auto events = stepEvents(world);
        // Read after the step, so the event is held against the position the step produced and not
        // the one it started from.
        float y = world.pose(ball).position.y;
        bool overlapping = std::abs(y) < 0.2f;  // plate half height + radius
        if (events.empty()) {
            ASSERT_FALSE(overlapping) << "missed at y " << y;
            continue;
        }
        EXPECT_EQ(events[0].first, plate);
        // Checked both ways: a Leave is right only when the ball is clear of the plate, and Enter
        // or Stay only while it overlaps.
        EXPECT_EQ(events[0].phase == TriggerPhase::Leave, !overlapping) << "y " << y;
    }
}

// Pairs whose colliders stay put are not tested again, yet must keep reporting Stay, and must
// notice as soon as either side moves.
TEST(TriggerEvents, StillPairsKeepStayingUntilEitherSideMoves) {
    PhysicsWorld world;
    ColliderId ground = addGround(world);
    ColliderId sunk = world.addCollider(box({0, 0, 0}, {2, 2, 2}, 0, true));
    ColliderId rock = world.addCollider(sphere({0.5f, 0.5f, 0}, 0.2f));
    std::string seen;
    // Writes one step as phase and pair letters closed by a bar, so a step without events still
    // leaves its mark in the string.
    auto record = [&] {
        for (const TriggerEvent& e : stepEvents(world)) {
            // Uses the phase as an index, which needs Enter, Stay and Leave to have the values 0,
            // 1 and 2.
            seen += "ESL"[static_cast<int>(e.phase)];
            seen += e.first == ground ? 'g' : (e.second == rock ? 'r' : '?');
        }
        seen += '|';
    };
    record();
    record();
    record();
    // The box now spans y from 0.1 to 2.1. The rock, from 0.3 to 0.7, is still inside, so only the
    // ground pair ends.
    world.setPose(sunk, {{0, 1.1f, 0}, {}, {1, 1, 1}});  // lifted clear of the ground
    record();
    world.setPose(rock, {{0.5f, 3, 0}, {}, {1, 1, 1}});  // the rock leaves too
    record();
    record();
    EXPECT_EQ(seen, "EgEr|SgSr|SgSr|LgSr|Lr||");
    // The letter g is chosen by looking at first, which works only while the ground has the lower
    // id.
    EXPECT_LT(ground, sunk);
}
