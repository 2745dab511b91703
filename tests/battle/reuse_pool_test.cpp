/*
 * Checks that ReusePool hands finished copies out again as if they were new. Objects come from
 * take, go back through giveBack or when a shot lands, an effect ends or a body has lingered, and
 * wait switched off until the next take. Going back takes effect as the engine steps, so the tests
 * step before they look. Each engine has its own pool, and the waiting copies last no longer than
 * the scene.
 */
#include <gtest/gtest.h>

#include "battle/arrow.h"
#include "battle/fallen_body.h"
#include "battle/reuse_pool.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "support/temp_content.h"

using platform::Quat;
using platform::Vec3;

namespace {

// A shot that falls on the ground, its puff of dust, and a body that falls over and lingers.
struct PoolContent : testing_support::TestContent {
    PoolContent() {
        templ("Shot", {{"name", "Shot"},
                       {"components",
                        {{{"type", "SphereCollider"}, {"radius", 0.2}, {"isTrigger", true}},
                         {{"type", "Rigidbody"}, {"useGravity", false}},
                         {{"type", "Arrow"}, {"effect", "Puff"}},
                         {{"type", "ParticleSystem"}, {"emissionRate", 30}}}}});
        templ("Puff", {{"name", "Puff"},
                       {"components",
                        {{{"type", "ParticleSystem"}, {"looping", false}, {"emissionRate", 0}},
                         {{"type", "DeleteParticles"}, {"lifetime", 0.5}}}}});
        templ("Glow", {{"name", "Glow"}, {"components", {{{"type", "ParticleSystem"}}}}});
        write("animations/faller.json", R"({
            "parameters": [{"name": "Start", "type": "bool"}, {"name": "Die", "type": "trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "length": 1}, {"name": "Death", "length": 1, "loop": false}],
            "transitions": [{"from": "any", "to": "Death", "conditions": [{"parameter": "Die"}]}]
        })");
        templ("Body", {{"name", "Body"},
                       {"components",
                        {{{"type", "Animator"}, {"controller", "faller"}},
                         {{"type", "FallenBody"}, {"lingerSeconds", 1}}}}});
        scene("Field",
              {{{"name", "Ground"},
                {"tag", "Battle ground"},
                {"components",
                 {{{"type", "MeshCollider"}, {"primitive", "plane"}, {"size", {100, 1, 100}}}}}}});
        setScenes({"Field"});
    }
    // One step after loading lets the scene start before a test takes anything from the pool.
    std::unique_ptr<platform::Engine> field(uint64_t seed = 1) const {
        auto e = engine(seed);
        e->loadScene("Field");
        e->step(0.02f);
        return e;
    }
    static platform::TemplateRef ref(platform::Engine& e, const std::string& name) {
        std::string error;
        return platform::TemplateRef{name, e.content().findTemplate(name, error)};
    }
};

// Shoots straight down from 1 unit up; the shot meets the ground within a few steps.
platform::Object* shootDown(platform::Engine& e, const platform::TemplateRef& shot, Vec3 at) {
    platform::Object* o = battle::ReusePool::of(e).take(shot, at, Quat());
    if (o)
        o->getComponent<platform::Rigidbody>()->velocity = {0, -10, 0};
    return o;
}

int activeNamed(platform::Engine& e, const std::string& name) {
    int n = 0;
    for (platform::Object* o : e.allObjects())
        n += o->name() == name && o->activeInHierarchy();
    return n;
}

}  // namespace

TEST(ReusePool, AShotThatLandedIsHandedOutAgainAndFliesFreeFromTheNewPlace) {
    PoolContent content;
    auto e = content.field();
    auto shot = PoolContent::ref(*e, "Shot");
    platform::Object* first = shootDown(*e, shot, {0, 1, 0});
    ASSERT_TRUE(first);
    platform::ObjectRef firstRef = first->ref();
    e->run(0.3, 0.02f);
    // The reference proves that the object still exists before the plain pointer is read below.
    ASSERT_TRUE(firstRef.get()) << "kept, not removed";
    EXPECT_FALSE(first->activeSelf()) << "put away once it hit the ground";
    EXPECT_EQ(activeNamed(*e, "Puff(Clone)"), 1) << "the hit still leaves its effect";
    // The puff is still playing, so the shot is the one copy waiting.
    EXPECT_EQ(battle::ReusePool::of(*e).waitingCount(), 1);

    platform::Object* second = shootDown(*e, shot, {5, 1, 5});
    EXPECT_EQ(second, first) << "the same copy";
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->transform().position(), (Vec3{5, 1, 5}));
    e->step(0.02f);
    EXPECT_LT(second->transform().position().y, 1.0f) << "it moves under its own body again";
    e->run(0.3, 0.02f);
    EXPECT_FALSE(second->activeSelf()) << "and hits the ground again";
    // The first puff starts at about 0.08 s and lasts 0.5 s, so at 0.62 s it is over, while the
    // second, started near 0.38 s, still plays.
    EXPECT_EQ(activeNamed(*e, "Puff(Clone)"), 1) << "the second hit's; the first one is over";
    EXPECT_EQ(battle::ReusePool::of(*e).waitingCount(), 2) << "the shot and the first puff";
    e->run(0.6, 0.02f);
    EXPECT_EQ(activeNamed(*e, "Puff(Clone)"), 0) << "effects still end after their lifetime";
}

TEST(ReusePool, ReusingDrawsTheSameRandomNumbersAsMakingNewCopies) {
    PoolContent content;
    // Two engines with one seed differ here in nothing but the way copies are made and ended.
    auto pooled = content.field(7);
    auto fresh = content.field(7);
    auto puff = PoolContent::ref(*pooled, "Puff");
    for (int i = 0; i < 3; ++i) {
        platform::Object* a = battle::ReusePool::of(*pooled).take(puff, {}, Quat());
        battle::ReusePool::of(*pooled).giveBack(*a);
        platform::Object* b = fresh->instantiate(puff, {}, Quat());
        fresh->remove(b);
        // Two frames let the return finish, so that the next round can take the same copy.
        for (int frame = 0; frame < 2; ++frame) {
            pooled->step(0.02f);
            fresh->step(0.02f);
        }
    }
    // A difference of exactly one shows that all three rounds shared a copy; the other engine
    // removed each of its own.
    EXPECT_EQ(pooled->objectCount(), fresh->objectCount() + 1) << "one copy kept in the pool";
    // Equal next values mean equal draws so far. A reused copy that drew fewer numbers would shift
    // the later random choices of a battle with the same seed.
    EXPECT_EQ(pooled->random().next(), fresh->random().next());
}

TEST(ReusePool, AnOlderEndDoesNotEndTheCopyHandedOutSince) {
    PoolContent content;
    auto e = content.field();
    auto glow = PoolContent::ref(*e, "Glow");
    battle::ReusePool& pool = battle::ReusePool::of(*e);
    platform::Object* o = pool.take(glow, {}, Quat());
    pool.giveBack(*o, 0.5);  // the end this use was meant to have
    pool.giveBack(*o);       // but it ended at once
    e->step(0.02f);
    EXPECT_FALSE(o->activeSelf());
    e->step(0.02f);
    ASSERT_EQ(pool.take(glow, {}, Quat()), o);
    // One second goes well past the 0.5 s asked for in the first use, so an end not tied to its
    // use would switch the copy off here.
    e->run(1.0, 0.02f);
    EXPECT_TRUE(o->activeSelf()) << "the first use's end passed; this use has none";
    pool.giveBack(*o);
    e->step(0.02f);
    EXPECT_FALSE(o->activeSelf());
}

TEST(ReusePool, ObjectsThePoolDidNotMakeAreRemovedAsBefore) {
    PoolContent content;
    auto e = content.field();
    // Made by the engine directly, not by take, so giveBack has to fall back to removal.
    platform::Object* o = e->instantiate(PoolContent::ref(*e, "Puff"), {}, Quat());
    platform::ObjectRef ref = o->ref();
    battle::ReusePool::of(*e).giveBack(*o);
    e->step(0.02f);
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(battle::ReusePool::of(*e).waitingCount(), 0);
}

TEST(ReusePool, AFallenBodyHandedOutAgainFallsAgain) {
    PoolContent content;
    auto e = content.field();
    auto body = PoolContent::ref(*e, "Body");
    battle::ReusePool& pool = battle::ReusePool::of(*e);
    platform::Object* o = pool.take(body, {}, Quat());
    // Nothing in the test triggers Die; the body starts its fall by itself once it is taken.
    e->run(0.5, 0.02f);
    EXPECT_TRUE(o->getComponent<platform::Animator>()->isInState("Death"));
    e->run(0.6, 0.02f);
    EXPECT_FALSE(o->activeSelf()) << "cleared away after lingering";
    ASSERT_EQ(pool.take(body, {3, 0, 3}, Quat()), o);
    e->step(0.02f);
    // The animator has to fall anew, and the linger time has to start again too: one left over
    // from the first use would put the copy away at once.
    EXPECT_TRUE(o->getComponent<platform::Animator>()->isInState("Death"));
    EXPECT_TRUE(o->activeSelf());
}

TEST(ReusePool, ASceneChangeForgetsTheCopies) {
    PoolContent content;
    auto e = content.field();
    auto puff = PoolContent::ref(*e, "Puff");
    platform::Object* o = battle::ReusePool::of(*e).take(puff, {}, Quat());
    battle::ReusePool::of(*e).giveBack(*o);
    e->step(0.02f);
    ASSERT_EQ(battle::ReusePool::of(*e).waitingCount(), 1);
    // Loading the same scene again still counts as a change; a pool that kept its list would hand
    // out objects that went with the old scene.
    e->loadScene("Field");
    e->step(0.02f);
    EXPECT_EQ(battle::ReusePool::of(*e).waitingCount(), 0);
    // With nothing waiting, take has to make a new copy.
    EXPECT_NE(battle::ReusePool::of(*e).take(puff, {}, Quat()), nullptr);
}
