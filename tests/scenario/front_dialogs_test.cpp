#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/widgets/widget_system.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace {

// The title's dialogs on the shipped content, driven by taps as a finger would.
class FrontDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->loadScene("Title");
        engine->run(0.5);
    }
    void play(const std::string& line) {
        player->play(line);
        engine->run(0.2);
    }
    // A tap on the screen point where a control of the title lies (its centre, in points).
    void tapWhere(const std::string& path) {
        std::optional<platform::Vec2> at =
            engine->system<platform::WidgetSystem>()->controlCentre(path);
        ASSERT_TRUE(at) << path;
        play("tap " + std::to_string(at->x) + " " + std::to_string(at->y));
    }
    bool shown(const std::string& path) { return player->shown(path); }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

// While a dialog shows, the title's buttons under it and beside it take no tap: Battles does
// not open the battles menu, Play does not ride to the campaign, the privacy page does not
// open. A tap beside the control-demo list closes it (and does nothing else); the others stay
// until their own way out closes them.
TEST_F(FrontDialogs, ADialogKeepsTheTitlesButtonsFromATapUntilItCloses) {
    struct Case {
        const char* opener;
        const char* dialog;
        const char* close;
        const char* tapped;  // where a title button lies
        bool stays;
    };
    for (const Case& c : {Case{"Canvas/New campaign", "Canvas/Start over", "Canvas/Start over/No",
                               "Canvas/Battles", true},
                          Case{"Canvas/New campaign", "Canvas/Start over", "Canvas/Start over/No",
                               "Canvas/Play", true},
                          Case{"Canvas/Options", "Canvas/Options menu", "Canvas/Options menu/Close",
                               "Canvas/Privacy", true},
                          Case{"Canvas/Controls", "Canvas/Control demos",
                               "Canvas/Control demos/Close", "Canvas/Privacy", false}}) {
        SCOPED_TRACE(std::string(c.dialog) + ", a tap on " + c.tapped);
        play(std::string("tap ") + c.opener);
        ASSERT_TRUE(shown(c.dialog));
        tapWhere(c.tapped);
        engine->run(1.5);
        EXPECT_EQ(engine->activeSceneName(), "Title");
        EXPECT_EQ(shown(c.dialog), c.stays);
        if (shown(c.dialog)) {
            play(std::string("tap ") + c.close);
            EXPECT_FALSE(shown(c.dialog));
        }
        EXPECT_EQ(engine->activeSceneName(), "Title");
    }
    // With the dialogs closed the title's buttons answer again.
    play("tap Canvas/Battles");
    EXPECT_TRUE(player->runUntil([&] { return engine->activeSceneName() == "Menu"; }, 5));
}

}  // namespace
