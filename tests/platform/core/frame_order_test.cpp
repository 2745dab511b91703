#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;
using core_test::journal;
using core_test::Quiet;
using core_test::Recorder;

namespace {
class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal lives outside the fixture, so lines left by an earlier test in the same
        // process would shift the indexes and exact lists compared below.
        journal().clear();
        log::silencePrinter();
    }
    testing_support::TestContent content;
};

// Copies the list minus the entries that contain the fragment anywhere, case-sensitively. If the
// copy is as long as the list, no entry contained it.
std::vector<std::string> without(const std::vector<std::string>& list,
                                 const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& s : list) {
        if (s.find(fragment) == std::string::npos)
            out.push_back(s);
    }
    return out;
}
}  // namespace

// Created and enabled run as a pair, object by object, while start, physics, frame and after each
// finish for both components before the next hook begins. The whole list is compared, so an extra
// call fails the test just as a missing one does.
TEST_F(FrameOrder, HooksRunInTheEngineOrder) {
    content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}, {"label", "a"}}}}},
                        {{"name", "B"}, {"components", {{{"type", "Recorder"}, {"label", "b"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(0.02f);  // exactly one physics step
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled",
                                        "a:start", "b:start", "a:physics", "b:physics", "a:frame",
                                        "b:frame", "a:after", "b:after"}));
}

// At speed factor 1 a second gives 50 physics steps, so one step covers 0.02 s of game time.
// Factor 0 adds none, and factor 2 makes the last second worth two, which adds 100 and gives 150.
TEST_F(FrameOrder, PhysicsStepsFollowScaledTime) {
    content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->run(1.0);  // 60 frames of 1/60 s
    // Counts over the whole journal, which is not cleared between the runs, so the expected
    // numbers are running totals. The prefix is "r" because the scene gives this component no
    // label.
    auto count = [] {
        return std::count(journal().begin(), journal().end(), std::string("r:physics"));
    };
    EXPECT_EQ(count(), 50);
    engine->clock().setSpeedFactor(0);
    engine->run(1.0);
    EXPECT_EQ(count(), 50) << "no physics step while the speed factor is 0";
    engine->clock().setSpeedFactor(2);
    engine->run(1.0);
    EXPECT_EQ(count(), 150);
}

TEST_F(FrameOrder, SceneLoadTakesEffectAtTheNextFrameAndEndsTheOldScene) {
    content.setScenes({"First", "Second"});
    content.scene("First",
                  {{{"name", "Old"}, {"components", {{{"type", "Recorder"}, {"label", "old"}}}}}});
    content.scene("Second",
                  {{{"name", "New"}, {"components", {{{"type", "Recorder"}, {"label", "new"}}}}}});
    auto engine = content.engine();
    engine->loadScene(0);
    engine->step(1 / 60.0f);
    auto* old = engine->findFirst<Recorder>();
    ASSERT_NE(old, nullptr);
    // The timer and the routine are both still pending when the scene changes, so the test can
    // tell whether they end with their owner.
    old->callLater("Ping", 0.5);
    old->startRoutine("Waiter");
    ObjectRef oldRef = old->object().ref();

    engine->loadScene("Second");
    EXPECT_EQ(engine->activeSceneName(), "First") << "nothing changes before the next frame";
    EXPECT_TRUE(oldRef);
    // Cleared here so that index 0 is the first thing the scene change does: the old component is
    // disabled and removed before the new one is created.
    journal().clear();
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->activeSceneName(), "Second");
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(engine->scheduler().runningCount(), 0);
    EXPECT_EQ(journal().front(), "old:disabled");
    EXPECT_EQ(journal()[1], "old:removed");
    EXPECT_EQ(journal()[2], "new:created");
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    // Two seconds is well past the 0.5 s timer, so a surviving timer would have had time to write
    // its "ping" entry.
    engine->run(2.0);
    EXPECT_TRUE(without(journal(), "ping").size() == journal().size())
        << "the old timer never fired";
}

TEST_F(FrameOrder, RemovalTakesEffectAtTheEndOfTheFrame) {
    content.scene(
        "S", {{{"name", "A"},
               {"components", {{{"type", "Recorder"}, {"label", "a"}}}},
               {"children",
                {{{"name", "Child"}, {"components", {{{"type", "Recorder"}, {"label", "c"}}}}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    Object* a = engine->find("A");
    ASSERT_NE(a, nullptr);
    // Taken as a handle because the child is destroyed along with A; a plain pointer could not be
    // tested after that.
    ObjectRef childRef = engine->find("A/Child")->ref();
    auto* recorder = a->getComponent<Recorder>();
    recorder->repeat("Ping", 0.1, 0.1);
    recorder->startRoutine("Waiter");
    Ref<Recorder> handle(recorder);

    engine->remove(a);
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    EXPECT_EQ(engine->find("A"), a);
    journal().clear();
    engine->step(1 / 60.0f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(engine->find("A"), nullptr);
    EXPECT_EQ(engine->scheduler().runningCount(), 0);
    // The parent's removed hook is the last entry of the frame, after whatever the child's
    // component wrote and after the frame's own hooks.
    EXPECT_EQ(journal().back(), "a:removed");
    engine->run(2.0);
    EXPECT_EQ(journal().back(), "a:removed") << "no timer or routine of a removed object runs";
}

// The 0.5 s delay is used up in parts: 0.45 s at normal speed, nothing during the frozen second,
// then up to 0.1 s more, which passes the limit.
TEST_F(FrameOrder, RemovalAfterADelayWaitsForGameTime) {
    content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Quiet"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    ObjectRef a = engine->find("A")->ref();
    engine->remove(a, 0.5);
    engine->run(0.45);
    EXPECT_TRUE(a);
    engine->clock().setSpeedFactor(0);
    engine->run(1.0);
    EXPECT_TRUE(a) << "a frozen clock holds the removal";
    engine->clock().setSpeedFactor(1);
    engine->run(0.1);
    EXPECT_FALSE(a);
}

// The count of "Player" goes 2, 3 with the clone, 2 while Group is inactive, 3 again, 2 once P1 is
// untagged and 1 after the clone is removed. An object inactive through its parent is left out
// although its own tag has not changed.
TEST_F(FrameOrder, TagIndexFollowsCreationDeactivationAndRemoval) {
    content.scene("S", {{{"name", "P1"}, {"tag", "Player"}},
                        {{"name", "Group"}, {"children", {{{"name", "P2"}, {"tag", "Player"}}}}}});
    content.templ("Hero", {{"name", "Hero"}, {"tag", "Player"}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->countWithTag("Player"), 2);
    EXPECT_EQ(engine->findWithTag("Player")->name(), "P1");

    Object* hero = engine->instantiate("Hero", {1, 0, 0}, {});
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero(Clone)");
    EXPECT_EQ(engine->countWithTag("Player"), 3);

    engine->find("Group")->setActive(false);  // deactivates P2 through its parent
    EXPECT_EQ(engine->countWithTag("Player"), 2);
    engine->find("Group")->setActive(true);
    EXPECT_EQ(engine->countWithTag("Player"), 3);

    engine->find("P1")->setTag("Untagged");
    EXPECT_EQ(engine->countWithTag("Player"), 2);
    engine->remove(hero);
    // Removal waits for the end of a frame, so the count falls only after this step, whereas the
    // tag and activation changes above showed at once.
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->countWithTag("Player"), 1);
    EXPECT_EQ(engine->findWithTag("Player")->name(), "P2");
}

// Against the plain rule (an object leaving its tag's list closes the gap, one joining goes
// last), over thousands of switches that empty most of a long list and close it up again.
TEST_F(FrameOrder, TagIndexKeepsTheOrderObjectsGotTheirTagThroughManySwitches) {
    content.scene("S", {});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    std::vector<Object*> objects;
    for (int i = 0; i < 300; ++i) {
        Object& o = engine->createObject("P" + std::to_string(i));
        o.setTag("Part");
        objects.push_back(&o);
    }
    std::vector<Object*> model = objects;
    auto drop = [&](Object* o) { std::erase(model, o); };
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        Object* o = objects[random() % objects.size()];
        if (!o)
            continue;
        bool indexed = std::find(model.begin(), model.end(), o) != model.end();
        switch (random() % 8) {
            case 0:  // a new tag and back
                o->setTag("Other");
                drop(o);
                o->setTag("Part");
                if (o->activeInHierarchy())
                    model.push_back(o);
                break;
            case 1:  // removed at the end of the frame
                engine->remove(o);
                engine->step(1 / 60.0f);
                drop(o);
                std::replace(objects.begin(), objects.end(), o, static_cast<Object*>(nullptr));
                break;
            default:  // mostly switched off, as a battle's parts are
                o->setActive(!o->activeSelf() && random() % 4 == 0);
                if (indexed && !o->activeSelf())
                    drop(o);
                else if (!indexed && o->activeSelf())
                    model.push_back(o);
        }
        ASSERT_EQ(engine->countWithTag("Part"), static_cast<int>(model.size())) << round;
        if (round % 50 == 0 || model.size() < 5) {
            ASSERT_EQ(engine->findAllWithTag("Part"), model) << round;
            ASSERT_EQ(engine->findWithTag("Part"), model.empty() ? nullptr : model.front());
        }
    }
    EXPECT_EQ(engine->findAllWithTag("Part"), model);
}

// Activation runs created and enabled inside setActive itself, before another step, while start
// waits for the next frame. Until then findFirst skips the component unless it is passed true.
TEST_F(FrameOrder, InactiveObjectsWaitForActivationBeforeCreatedAndStart) {
    content.scene("S", {{{"name", "Hidden"},
                         {"active", false},
                         {"components", {{{"type", "Recorder"}, {"label", "h"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->run(0.1);
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(engine->findFirst<Recorder>(), nullptr);
    EXPECT_NE(engine->findFirst<Recorder>(true), nullptr);
    engine->find("Hidden")->setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"h:created", "h:enabled"}));
    engine->step(1 / 60.0f);
    EXPECT_EQ(journal()[2], "h:start");
}

// Four objects carry the tag and three of them go. Removing A by itself and again as part of Army
// must not count it twice, so tag count, root count and object count are all expected to be
// exactly 1, for Camp.
TEST_F(FrameOrder, AChildAndItsParentRemovedInOneFrameGoOnceAndCleanly) {
    content.scene(
        "S",
        {{{"name", "Army"},
          {"tag", "Enemy"},
          {"children", {{{"name", "A"}, {"tag", "Enemy"}}, {{"name", "B"}, {"tag", "Enemy"}}}}},
         {{"name", "Camp"}, {"tag", "Enemy"}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    Object* a = engine->find("Army/A");
    engine->remove(a);                     // the child first ...
    engine->remove(engine->find("Army"));  // ... then its parent, in the same frame
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->find("Army"), nullptr);
    EXPECT_EQ(engine->countWithTag("Enemy"), 1);
    EXPECT_EQ(engine->findWithTag("Enemy")->name(), "Camp");
    EXPECT_EQ(engine->roots().size(), 1u);
    EXPECT_EQ(engine->objectCount(), 1u);
}

TEST_F(FrameOrder, SearchesSeeBehavioursJoinLeaveAndSwitchInSceneOrder) {
    // A search keeps what it found of a type until the scene's behaviours change: each change
    // in turn must show in the next search, in scene order.
    content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}, {"label", "a"}}}}},
                        {{"name", "B"},
                         {"active", false},
                         {"components", {{{"type", "Recorder"}, {"label", "b"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    auto labels = [&] {
        std::string out;
        for (Recorder* r : engine->findAll<Recorder>())
            out += r->label;
        return out;
    };
    EXPECT_EQ(labels(), "a");
    engine->find("B")->setActive(true);
    EXPECT_EQ(labels(), "ab");
    Object& late = engine->createObject("C");
    late.addComponent<Recorder>().label = "c";
    EXPECT_EQ(labels(), "abc");
    EXPECT_EQ(engine->findFirst<Recorder>()->label, "a");
    engine->remove(engine->find("A"));
    engine->step(1 / 60.0f);
    EXPECT_EQ(labels(), "bc");
    EXPECT_EQ(engine->findFirst<Recorder>()->label, "b");
    engine->find("B")->setActive(false);
    EXPECT_EQ(labels(), "c");
    EXPECT_EQ(engine->findAll<Recorder>(true).size(), 2u);
}

// Behaviours join and leave over many frames, some of a type nobody searches for: the hook pass
// and a search must both go over exactly those that stay, in the order they joined.
TEST_F(FrameOrder, HooksAndSearchesFollowManyJoinsAndLeavesInJoinOrder) {
    content.scene("S", {});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(0.02f);
    std::vector<Object*> recorders, quiet;
    std::vector<std::string> model;
    std::mt19937 random(11);
    int next = 0;
    for (int frame = 0; frame < 80; ++frame) {
        for (int i = static_cast<int>(random() % 4); i > 0; --i) {
            Object& o = engine->createObject("R");
            o.addComponent<Recorder>().label = std::to_string(next++);
            model.push_back(o.getComponent<Recorder>()->label);
            recorders.push_back(&o);
            engine->createObject("Q").addComponent<Quiet>();  // stays
        }
        std::vector<std::string> stepping = model;  // a removal takes effect after the frame
        if (!recorders.empty() && random() % 3 == 0) {
            size_t at = random() % recorders.size();
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            engine->remove(recorders[at]);
            recorders.erase(recorders.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (random() % 2 == 0) {
            Object& q = engine->createObject("Q");
            q.addComponent<Quiet>();
            quiet.push_back(&q);
        } else if (!quiet.empty()) {
            engine->remove(quiet.back());
            quiet.pop_back();
        }
        journal().clear();
        engine->step(0.02f);  // one physics step
        std::vector<std::string> stepped;
        for (const std::string& line : journal()) {
            if (line.ends_with(":physics"))
                stepped.push_back(line.substr(0, line.size() - 8));
        }
        ASSERT_EQ(stepped, stepping) << frame;
        std::vector<std::string> found;
        for (Recorder* r : engine->findAll<Recorder>(true))
            found.push_back(r->label);
        ASSERT_EQ(found, model) << frame;
        ASSERT_EQ(engine->findAll<Quiet>(true).size(), quiet.size() + static_cast<size_t>(next))
            << frame;
    }
}
