/*
 * Checks physics as seen from the engine: components are put on objects, the engine is stepped,
 * and the results are read from transforms, trigger callbacks and raycasts. EngineScene holds the
 * engine and a journal. Objects built by zone() and walker() carry a TriggerProbe that appends one
 * line to that journal for each trigger callback, and take() empties it between checks. Where a
 * test changes an object and then casts a ray at it, it runs a frame in between, because the
 * change reaches the physics world in a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/temp_content.h"

using namespace platform;

namespace physics_test {

// Writes "label enter Tag@layer" for every trigger event its object hears.
class TriggerProbe : public Behaviour {
    REALM_BEHAVIOUR(TriggerProbe)
public:
    std::string label = "probe";
    // Borrowed, not owned. While it is null, note() records nothing.
    std::vector<std::string>* journal = nullptr;

    void onTriggerEnter(const Collision& c) override { note("enter", c); }
    void onTriggerStay(const Collision& c) override { note("stay", c); }
    void onTriggerLeave(const Collision& c) override { note("leave", c); }

private:
    void note(const char* phase, const Collision& c) {
        if (journal) {
            // Gives lines such as "zone enter Player@5": the hearer's label, the phase, then the
            // other side's tag and layer. A missing collider, or one on an object of a different
            // name, adds the suffix, which makes the exact line comparisons in the tests fail.
            journal->push_back(label + " " + phase + " " + c.tag() + "@" +
                               std::to_string(c.layer()) +
                               (c.collider && c.collider->object().name() == c.object->name()
                                    ? ""
                                    : " (wrong collider)"));
        }
    }
};

REALM_DESCRIBE(TriggerProbe) {
    type.field("label", &TriggerProbe::label);
}

}  // namespace physics_test

using physics_test::TriggerProbe;

namespace {

constexpr float kFrame = 0.02f;  // one physics step a frame

// Members are initialised in declaration order, so content must stay above engine, which is made
// from it.
struct EngineScene {
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine = content.engine();
    std::vector<std::string> journal;

    // Makes an object whose probe is labelled with the object's own name, so each journal line
    // tells who heard the event. The engine keeps the object; callers get a reference.
    Object& probed(const char* name, const char* tag, int layer, Vec3 position) {
        Object& o = engine->createObject(name);
        o.setTag(tag);
        o.setLayer(layer);
        o.transform().setPosition(position);
        auto& probe = o.addComponent<TriggerProbe>();
        probe.label = name;
        probe.journal = &journal;
        return o;
    }
    Object& zone(Vec3 position = {}) {
        Object& o = probed("zone", "Zone", 3, position);
        auto& box = o.addComponent<BoxCollider>();
        box.size = {4, 4, 4};
        box.isTrigger = true;
        return o;
    }
    // Neither the walker nor the zone has a Rigidbody: their events come from placing the
    // transform and stepping.
    Object& walker(Vec3 position) {
        Object& o = probed("walker", "Player", 5, position);
        o.addComponent<SphereCollider>().radius = 0.5f;
        return o;
    }
    // Leaves the journal empty, so each check sees only the lines written since the last call.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->step(kFrame);
        }
    }
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(EnginePhysics, TriggerEventsReachBothObjectsWithTheOtherSidesTagAndLayer) {
    EngineScene s;
    s.zone();
    Object& walker = s.walker({-5, 0, 0});
    s.frames(1);
    EXPECT_TRUE(s.take().empty());

    // Walking through the 4-wide volume at 0.5 a frame: overlapping while |x| < 2.5.
    std::vector<Lines> perFrame;
    // The positions run from -4.6 to 4.9 and stay 0.1 or more away from the limits at -2.5 and
    // 2.5, so rounding cannot change a phase. The walker enters at -2.1 (k = 6), stays up to 2.4
    // (k = 15) and leaves at 2.9 (k = 16).
    for (int k = 1; k <= 20; ++k) {
        walker.transform().setPosition({-5.1f + 0.5f * k, 0, 0});
        s.frames(1);
        perFrame.push_back(s.take());
    }
    for (int k = 1; k <= 20; ++k) {
        float x = -5.1f + 0.5f * k;
        SCOPED_TRACE("x " + std::to_string(x));
        const Lines& lines = perFrame[k - 1];
        // The previous position is worked out as x - 0.5. For k = 1 that gives -5.1 while the
        // walker really stood at -5, but both are outside.
        bool inside = std::abs(x) < 2.5f, wasInside = std::abs(x - 0.5f) < 2.5f;
        const char* phase = inside ? (wasInside ? "stay" : "enter") : (wasInside ? "leave" : "");
        if (!*phase) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // The zone comes first: it is the first collider of the pair.
        EXPECT_EQ(lines, (Lines{std::string("zone ") + phase + " Player@5",
                                std::string("walker ") + phase + " Zone@3"}));
    }
}

TEST(EnginePhysics, InactiveDisabledAndRemovedCollidersLeaveTheirVolumes) {
    EngineScene s;
    s.zone();
    Object& walker = s.walker({0, 0, 0});
    s.frames(2);
    ASSERT_EQ(s.take().size(), 4u);  // enter and stay, both sides

    // Deactivating counts as leaving, and the inactive walker still hears its own leave. Coming
    // back below starts with an enter, not a stay.
    walker.setActive(false);
    s.frames(1);
    EXPECT_EQ(s.take(), (Lines{"zone leave Player@5", "walker leave Zone@3"}));
    s.frames(1);
    EXPECT_TRUE(s.take().empty());
    walker.setActive(true);
    s.frames(1);
    EXPECT_EQ(s.take(), (Lines{"zone enter Player@5", "walker enter Zone@3"}));

    walker.getComponent<SphereCollider>()->setEnabled(false);
    s.frames(1);
    EXPECT_EQ(s.take(), (Lines{"zone leave Player@5", "walker leave Zone@3"}));
    walker.getComponent<SphereCollider>()->setEnabled(true);
    s.frames(1);
    // Throws away the lines of the new enter, so the removal below is checked on its own.
    s.take();

    // Removed: the zone hears it at the end of the frame, while the walker still exists.
    s.engine->remove(&walker);
    s.engine->step(kFrame);
    // The removed walker still takes part in this frame's step, so both sides hear a stay first.
    // Only the zone then hears a leave.
    EXPECT_EQ(s.take(), (Lines{"zone stay Player@5", "walker stay Zone@3", "zone leave Player@5"}));
    s.frames(2);
    EXPECT_TRUE(s.take().empty());
}

TEST(EnginePhysics, BodiesMoveTheirObjectsAndAStoppedBodyFollowsItsParent) {
    EngineScene s;
    Object& ground = s.engine->createObject("ground");
    ground.addComponent<MeshCollider>().size = {40, 0, 40};
    Object& ball = s.engine->createObject("ball");
    ball.transform().setPosition({0, 5, 0});
    ball.addComponent<SphereCollider>().radius = 0.5f;
    auto& body = ball.addComponent<Rigidbody>();
    // 150 frames are 3 seconds, and the fall of 4.5 m takes about 1, which leaves time to settle
    // with the centre one radius above the ground.
    s.frames(150);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.velocity.y, 0, 0.05f);

    // A throw: one step of force, then flight.
    body.AddForce({0, 400, 200});
    s.frames(1);
    // A force of 200 over one 0.02 s step gives a speed of 4, which holds for a body of mass 1,
    // the mass this test leaves at its default.
    EXPECT_NEAR(body.velocity.z, 200 * kFrame, 1e-3);
    s.frames(10);
    EXPECT_GT(ball.transform().position().y, 1.0f);
    EXPECT_GT(ball.transform().position().z, 0.5f);

    // Stuck into a cart: stopped, parented, it now goes where the cart goes.
    body.Stop();
    EXPECT_TRUE(body.isKinematic);
    Object& cart = s.engine->createObject("cart");
    cart.transform().setPosition(ball.transform().position() - Vec3{0, 0.5f, 0});
    ball.setParent(&cart);
    Vec3 before = ball.transform().position();
    s.frames(10);
    // Exact equality: the stopped body must not drift at all while its cart stands still.
    EXPECT_EQ(ball.transform().position(), before);
    cart.transform().setPosition(cart.transform().position() + Vec3{10, 0, 0});
    s.frames(1);
    // The ray starts 5 above the place the cart should have carried the ball to. Hitting the ball
    // there shows that the collider moved along with the transform. The cart has no collider that
    // could be hit instead, and the hit lies on top of the ball, 0.5 above its centre.
    auto hit = Physics::raycast(*s.engine, before + Vec3{10, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &ball);
    EXPECT_NEAR(hit->point.y, before.y + 0.5f, 1e-3);
}

TEST(EnginePhysics, RaycastWithAMaskReturnsTheHitsObjectAndCollider) {
    EngineScene s;
    Object& nearBox = s.engine->createObject("near");
    nearBox.setLayer(1);
    nearBox.transform().setPosition({0, 0, 5});
    nearBox.addComponent<BoxCollider>();
    Object& farBox = s.engine->createObject("far");
    farBox.setLayer(2);
    farBox.transform().setPosition({0, 0, 10});
    auto& farCollider = farBox.addComponent<BoxCollider>();
    // This trigger fills z 0.5 to 4.5, in front of both boxes. The mask below lets its layer 3
    // through, so it is passed over only because casts skip triggers unless asked.
    s.zone({0, 0, 2.5f});
    s.frames(1);

    auto hit = Physics::raycast(*s.engine, {0, 0, 0}, {0, 0, 1}, 100, ~layerBit(1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &farBox);
    EXPECT_EQ(hit->collider, &farCollider);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4);
    // With triggers asked for and all layers allowed, the zone counts as well as the two boxes.
    EXPECT_EQ(Physics::raycastAll(*s.engine, {0, 0, 0}, {0, 0, 1}, 100, kAllLayers, true).size(),
              3u);

    // A layer changed on the object reaches the world at the next step.
    nearBox.setLayer(2);
    s.frames(1);
    // The same mask as before now finds the near box, since it has left the masked layer 1.
    hit = Physics::raycast(*s.engine, {0, 0, 0}, {0, 0, 1}, 100, ~layerBit(1));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &nearBox);
}

TEST(EnginePhysics, CharacterControllerWalksIntoAWallAndMovesItsObject) {
    EngineScene s;
    Object& ground = s.engine->createObject("ground");
    ground.addComponent<MeshCollider>().size = {40, 0, 40};
    Object& wall = s.engine->createObject("wall");
    wall.transform().setPosition({0, 1.5f, 1.5f});
    wall.addComponent<BoxCollider>().size = {10, 3, 1};
    Object& hero = s.engine->createObject("hero");
    hero.transform().setPosition({0, 1.01f, 0});
    auto& controller = hero.addComponent<CharacterController>();
    int flags = 0;
    for (int k = 0; k < 30; ++k) {
        // One frame's displacement: 4 * 0.02 = 0.08 forward, plus a small fall that keeps the
        // controller pressed to the ground, so that Below is reported beside Sides. The 30 moves
        // would cover 2.4 m in the open, but the wall's near face at z 1 ends them at z 0.5.
        flags = controller.Move(Vec3{0, -9.81f * kFrame, 4} * kFrame);
        s.frames(1);
    }
    EXPECT_EQ(flags, kCollidedSides | kCollidedBelow);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_NEAR(hero.transform().position().z, 0.5f, 0.02f);

    // Moved by code, it moves from where code put it.
    hero.transform().setPosition({3, 1.01f, -3});
    // No frame runs between setting the position and this call, so Move has to start from the
    // transform itself. The argument is a displacement, not a velocity: x goes from 3 to 3.1, and
    // the transform shows it at once.
    controller.Move({0.1f, -0.01f, 0});
    EXPECT_NEAR(hero.transform().position().x, 3.1f, 1e-4);
    EXPECT_NEAR(hero.transform().position().z, -3, 1e-4);
}

TEST(EnginePhysics, ScenesFromContentBuildPhysicsComponentsAndReportBadFields) {
    EngineScene s;
    s.content.scene(
        "Field", nlohmann::json::array({
                     {{"name", "Ground"},
                      {"components",
                       {{{"type", "MeshCollider"}, {"primitive", "box"}, {"size", {40, 1, 40}}}}}},
                     {{"name", "Crate"},
                      {"position", {0, 4, 0}},
                      {"components",
                       {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                        {{"type", "Rigidbody"}, {"mass", 3}, {"useGravity", true}}}}},
                     {{"name", "Ramp"},
                      {"components",
                       {{{"type", "MeshCollider"},
                         {"primitive", "triangles"},
                         {"vertices", {{20, 0, 0}, {21, 0, 0}, {20, 1, 1}}},
                         {"triangles", {0, 1, 2}}}}}},
                 }));
    s.engine->loadScene("Field");
    s.frames(120);
    Object* crate = s.engine->find("Crate");
    ASSERT_NE(crate, nullptr);
    // The ground box is centred on y 0, so its top is at 0.5, and the crate's half height adds
    // another 0.5.
    EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);  // on the 1-high ground box
    EXPECT_FLOAT_EQ(crate->getComponent<Rigidbody>()->mass, 3);
    // x 20.2 is just past the ground box, which ends at 20, so only the ramp's triangle lies under
    // the ray.
    auto ramp = Physics::raycast(*s.engine, {20.2f, 5, 0.5f}, {0, -1, 0});
    ASSERT_TRUE(ramp.has_value());
    EXPECT_EQ(ramp->object->name(), "Ramp");

    s.content.scene("Broken",
                    nlohmann::json::array({
                        {{"name", "Ground"},
                         {"components", {{{"type", "MeshCollider"}, {"primitive", "plain"}}}}},
                    }));
    // checkScene is enough to find the misspelt primitive; the scene is not loaded. The message
    // must list the accepted words.
    EXPECT_EQ(s.engine->checkScene("Broken").size(), 1u);
    EXPECT_NE(s.engine->checkScene("Broken")[0].find("\"plane\", \"box\" or \"triangles\""),
              std::string::npos);

    // Triangles naming missing vertices are refused when the collider is made, naming it.
    LogCapture capture;
    Object& worse = s.engine->createObject("Gorge");
    // Keeps the object inactive while the fields are filled in, so the collider is made from the
    // finished values when it is activated, with the log capture already running.
    worse.setActive(false);
    auto& gorge = worse.addComponent<MeshCollider>();
    gorge.primitive = MeshPrimitive::Triangles;
    gorge.vertices = {{0, 0, 0}};
    gorge.triangles = {0, 0, 4};
    worse.setActive(true);
    EXPECT_EQ(gorge.colliderId(), kNoCollider);
    EXPECT_TRUE(capture.contains(LogLevel::Error,
                                 "the MeshCollider of 'Gorge' cannot collide: "
                                 "triangles[2] is 4, but there are 1 vertices"))
        << capture.text();
}

// The world only re-reads the pose of colliders whose transform, or one above it, changed: a
// move of a grandparent, a new parent and a move through the local setters must all reach it.
TEST(EnginePhysics, CollidersFollowEveryMoveAboveThemAndStillOnesStayPut) {
    EngineScene s;
    Object& still = s.engine->createObject("still");
    still.transform().setPosition({0, 0, 20});
    still.addComponent<BoxCollider>();
    Object& grandparent = s.engine->createObject("grandparent");
    Object& parent = s.engine->createObject("parent");
    parent.setParent(&grandparent);
    Object& box = s.engine->createObject("box");
    box.setParent(&parent);
    box.transform().setLocalPosition({0, 0, 5});
    box.addComponent<BoxCollider>();
    s.frames(1);

    // A miss gives -1, which none of the expected distances can match.
    auto distanceAlongZ = [&](Vec3 from) {
        auto hit = Physics::raycast(*s.engine, from, {0, 0, 1}, 100);
        return hit ? hit->distance : -1.0f;
    };
    EXPECT_NEAR(distanceAlongZ({0, 0, 0}), 4.5f, 1e-3);

    grandparent.transform().setPosition({3, 0, 0});
    s.frames(1);
    EXPECT_NEAR(distanceAlongZ({3, 0, 0}), 4.5f, 1e-3);
    EXPECT_NEAR(distanceAlongZ({0, 0, 0}), 19.5f, 1e-3) << "only the still box is left on the line";

    Object& other = s.engine->createObject("other");
    other.transform().setPosition({-3, 0, 0});
    // With false the box keeps its local position {0, 0, 5} under the new parent, so it lands at x
    // -3 and its near face is again 4.5 from the ray's start.
    box.setParent(&other, false);
    s.frames(1);
    EXPECT_NEAR(distanceAlongZ({-3, 0, 0}), 4.5f, 1e-3);

    box.transform().setLocalPosition({0, 0, 8});
    s.frames(1);
    // The near face of the 1-wide box is half a unit before its new centre at z 8.
    EXPECT_NEAR(distanceAlongZ({-3, 0, 0}), 7.5f, 1e-3);
    EXPECT_NEAR(distanceAlongZ({0, 0, 0}), 19.5f, 1e-3);
}
