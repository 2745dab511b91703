/*
 * Drives the title screen's small components in a real engine: delayed scene loading, the quit and
 * restart keys, and the panel opened by a trigger. Each test writes a Title scene to temporary
 * content, starts an engine on it, acts on a component and lets time pass before looking at the
 * active scene or an object's visibility. Key presses come from a scripted source that the fixture
 * owns and the engine reads through a pointer.
 */
#include <gtest/gtest.h>

#include "frontend/demo_load_scene.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "support/temp_content.h"

using nlohmann::json;

namespace {

// Presses keys from a list of (frame, key) pairs.
class KeySource : public platform::InputSource {
public:
    std::string key;
    // Matches no frame, so a fresh source presses nothing until a test sets both the key and the
    // frame.
    int onFrame = -1;
    int frame = 0;
    void sample(platform::InputState& state, double) override {
        // Clearing on each sample makes the key last a single frame. Frames count from 0, because
        // the comparison uses the value before the increment.
        state.keysDown.clear();
        if (frame++ == onFrame)
            state.keysDown.insert(key);
    }
};

class FrontDoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order gives the build indexes: Title 0, Campaing 1, End screen 2. LoadSceneEnd(2)
        // relies on it.
        content.setScenes({"Title", "Campaing", "End screen"});
        content.scene("Campaing", json::array({{{"name", "Map"}}}));
        content.scene("End screen", json::array({{{"name", "The end"}}}));
    }
    // Starts over with a new engine and the given components on Loader, so a test may call it
    // several times. Pointers taken from the previous engine are dead afterwards.
    void title(const json& components) {
        content.scene("Title", json::array({{{"name", "Loader"}, {"components", components}},
                                            {{"name", "Waiting"}}}));
        engine = content.engine();
        engine->setInputSource(&keys);
        engine->loadScene("Title");
        engine->step(1.0f / 60);
    }
    Demo_LoadScene* loader() { return engine->findFirst<Demo_LoadScene>(); }

    // Declared before the engine, so it is destroyed after it.
    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    KeySource keys;
};

TEST_F(FrontDoorTest, LoadSceneShowsTheIndicatorAndOpensTheCampaignHalfASecondLater) {
    title({{{"type", "Demo_LoadScene"}, {"waiting", "Waiting"}}});
    EXPECT_FALSE(engine->find("Waiting")->activeSelf());
    loader()->LoadScene();
    EXPECT_TRUE(engine->find("Waiting")->activeSelf());
    // 0.45 s is still inside the wait and 0.45 + 0.1 = 0.55 s is past it, which pins the delay
    // near half a second.
    engine->run(0.45);
    EXPECT_EQ(engine->activeSceneName(), "Title");
    engine->run(0.1);
    EXPECT_EQ(engine->activeSceneName(), "Campaing");
}

TEST_F(FrontDoorTest, RejectingTheLoadingScreenBeforeTheWaitLoadsNothing) {
    title({{{"type", "Demo_LoadScene"}, {"waiting", "Waiting"}}});
    loader()->LoadScene();
    engine->run(0.2);
    loader()->RejectScene();
    // Runs to 1.2 s in total, well past the half second, so a load that was still pending would
    // show. The rejected loader object is gone too.
    engine->run(1.0);
    EXPECT_EQ(engine->activeSceneName(), "Title");
    EXPECT_EQ(engine->find("Loader"), nullptr);
}

TEST_F(FrontDoorTest, LoadSceneEndLogsAndLoadsTheBuildIndex) {
    title({{{"type", "Demo_LoadScene"}, {"waiting", "Waiting"}}});
    // Must exist before the call, or the message would be missed.
    platform::LogCapture log;
    loader()->LoadSceneEnd(2);
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "sceneBuildIndex to load: 2"));
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->activeSceneName(), "End screen");
}

TEST_F(FrontDoorTest, KeysQuitAndRestartOnlyWhenSet) {
    title({{{"type", "Quit"}}});
    keys.key = "Escape";
    keys.onFrame = 2;
    engine->run(0.1);
    EXPECT_FALSE(engine->quitRequested()) << "no key set: never quits";

    title({{{"type", "Quit"}, {"esc", "Escape"}}});
    // The counter only goes up, so it is set back after title() has taken its own step; otherwise
    // frame 2 would not come round again and the key would stay up.
    keys.frame = 0;
    engine->run(0.1);
    EXPECT_TRUE(engine->quitRequested());

    title({{{"type", "RestartScene"}, {"Scene", "Campaing"}}});
    keys.key = "R";
    keys.frame = 0;
    engine->run(0.1);
    EXPECT_EQ(engine->activeSceneName(), "Campaing") << "the default key is R";
}

TEST_F(FrontDoorTest, TheStartPanelReturnsOnlyForAnEndTag) {
    content.scene("Title",
                  json::array({{{"name", "Gate"},
                                {"components", {{{"type", "Restart"}, {"StartCanvas", "Panel"}}}}},
                               {{"name", "Panel"}, {"active", false}},
                               {{"name", "Walker"},
                                {"tag", "Player"},
                                {"components", {{{"type", "csAnimationPlay"}}}}},
                               {{"name", "Finish"},
                                {"tag", "End"},
                                {"components", {{{"type", "csAnimationPlay"}}}}}}));
    engine = content.engine();
    engine->loadScene("Title");
    engine->step(1.0f / 60);
    // The trigger is delivered between components, so each object carries one; on Walker and
    // Finish it only gives the gate something to meet.
    auto& gate = *engine->find("Gate")->components().front();
    auto& walker = *engine->find("Walker")->components().front();
    auto& finish = *engine->find("Finish")->components().front();
    engine->deliverTrigger(platform::Engine::TriggerPhase::Enter, gate, walker);
    EXPECT_FALSE(engine->find("Panel")->activeSelf());
    engine->deliverTrigger(platform::Engine::TriggerPhase::Enter, gate, finish);
    EXPECT_TRUE(engine->find("Panel")->activeSelf());
    // Leaving does not hide the panel again.
    engine->deliverTrigger(platform::Engine::TriggerPhase::Leave, gate, finish);
    EXPECT_TRUE(engine->find("Panel")->activeSelf());
}

}  // namespace
