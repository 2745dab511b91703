#include <gtest/gtest.h>

#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {
class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        log::silencePrinter();
    }
    testing_support::TestContent content;
};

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

TEST_F(FrameOrder, PhysicsStepsFollowScaledTime) {
    content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->run(1.0);  // 60 frames of 1/60 s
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
    old->callLater("Ping", 0.5);
    old->startRoutine("Waiter");
    ObjectRef oldRef = old->object().ref();

    engine->loadScene("Second");
    EXPECT_EQ(engine->activeSceneName(), "First") << "nothing changes before the next frame";
    EXPECT_TRUE(oldRef);
    journal().clear();
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->activeSceneName(), "Second");
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(engine->scheduler().runningCount(), 0);
    EXPECT_EQ(journal().front(), "old:disabled");
    EXPECT_EQ(journal()[1], "old:removed");
    EXPECT_EQ(journal()[2], "new:created");
    EXPECT_EQ(engine->activeSceneIndex(), 1);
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
    EXPECT_EQ(journal().back(), "a:removed");
    engine->run(2.0);
    EXPECT_EQ(journal().back(), "a:removed") << "no timer or routine of a removed object runs";
}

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
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->countWithTag("Player"), 1);
    EXPECT_EQ(engine->findWithTag("Player")->name(), "P2");
}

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
