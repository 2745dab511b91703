/*
 * Checks two behaviours in one small scene: a summary that swaps eight objects between two views,
 * and a seat whose trigger shows a marker when a builder enters. Trigger events are handed to the
 * engine directly, so no object has to move.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "stats/win_activator.h"
#include "stats/win_game_s.h"
#include "support/temp_content.h"

using nlohmann::json;

// Something that enters triggers in tests: an object with a tag and this behaviour.
class TriggerProbe : public platform::Behaviour {
    REALM_BEHAVIOUR(TriggerProbe)
};
// There is nothing to describe, but the scene below names this type in its data.
REALM_DESCRIBE(TriggerProbe) {}

namespace {

const char* const kParts[] = {"Army",     "Kingdoom",   "ArmyIn",    "Profit",
                              "NameArmy", "GameSumary", "ButtClose", "ButtCloseWin"};

class WinSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        json summary = {{"type", "WinGameS"}};
        json objects = json::array();
        for (const char* part : kParts) {
            summary[part] = part;
            // Only Army and ArmyIn start active, one from each view, so neither view is in place
            // at first and each switch has to hide as well as show.
            objects.push_back({{"name", part}, {"active", part[0] == 'A'}});
        }
        objects.push_back({{"name", "Panel"}, {"components", {summary}}});
        objects.push_back({{"name", "Marker"}, {"active", false}});
        // The collider must stay the first component: the trigger events below are sent to
        // components().front().
        objects.push_back({{"name", "Seat"},
                           {"components",
                            {{{"type", "BoxCollider"}, {"isTrigger", true}},
                             {{"type", "WinActivator"}, {"WinICO", "Marker"}}}}});
        for (const char* tag : {"Builder", "Player", "Untagged"})
            objects.push_back({{"name", std::string("Probe ") + tag},
                               {"tag", tag},
                               {"components", {{{"type", "TriggerProbe"}}}}});
        content.setScenes({"Campaing"});
        content.scene("Campaing", objects);
        engine = content.engine();
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        summary_ = engine->findFirst<WinGameS>();
    }
    // Walks kParts, so the result comes in that order and the expected lists must follow it too.
    std::vector<std::string> shown() {
        std::vector<std::string> on;
        for (const char* part : kParts)
            if (engine->find(part)->activeSelf())
                on.push_back(part);
        return on;
    }
    void enter(const std::string& tag) {
        engine->deliverTrigger(platform::Engine::TriggerPhase::Enter,
                               *engine->find("Seat")->components().front(),
                               *engine->find("Probe " + tag)->getComponent<TriggerProbe>());
    }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    WinGameS* summary_ = nullptr;
};

TEST_F(WinSummaryTest, TheSummaryAndTheNormalViewSwapTheirObjects) {
    const std::vector<std::string> summaryView = {"Army", "Kingdoom", "GameSumary", "ButtCloseWin"};
    const std::vector<std::string> normalView = {"ArmyIn", "Profit", "NameArmy", "ButtClose"};
    summary_->WinGameClose();  // without a summary before it
    EXPECT_EQ(shown(), normalView);
    summary_->WinGame();
    EXPECT_EQ(shown(), summaryView);
    // A repeated WinGame must leave the view as it is, not toggle it back.
    summary_->WinGame();
    EXPECT_EQ(shown(), summaryView);
    summary_->WinGameClose();
    EXPECT_EQ(shown(), normalView);
}

TEST_F(WinSummaryTest, OnlyABuilderShowsTheWinMarkerAndItStays) {
    // The other tags go first, because nothing here hides the marker once a builder has shown it.
    enter("Player");
    enter("Untagged");
    EXPECT_FALSE(engine->find("Marker")->activeSelf());
    enter("Builder");
    EXPECT_TRUE(engine->find("Marker")->activeSelf());
    // Leaving the seat does not hide the marker again.
    engine->deliverTrigger(platform::Engine::TriggerPhase::Leave,
                           *engine->find("Seat")->components().front(),
                           *engine->find("Probe Builder")->getComponent<TriggerProbe>());
    EXPECT_TRUE(engine->find("Marker")->activeSelf());
}

}  // namespace
