#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "frontend/open_privacy_policy.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/advertising.h"
#include "platform/services/browser.h"
#include "platform/store/stored_values.h"
#include "support/temp_content.h"

using nlohmann::json;

namespace {

// One object carries both components, so the tests of either can load the same scene. A test that
// needs the settings file writes it before making the engine.
struct AdsContent : testing_support::TestContent {
    AdsContent() {
        setScenes({"Title"});
        scene("Title",
              json::array(
                  {{{"name", "Ads"},
                    {"components",
                     {{{"type", "AdsIntegration"}, {"gameId", "7654321"}, {"testMode", false}},
                      {{"type", "OpenPrivacyPolicy"}}}}}}));
    }
};

}  // namespace

TEST(AdsIntegration, CountsStartsAndInitialisesWhenTheCounterBecomesThree) {
    struct Case {
        const char* what;
        int stored;  // -1000: no key
        int next;
        bool initialised;
    };
    const std::vector<Case> cases = {
        {"first start", -1000, 1, false},
        {"counter 1", 1, 2, false},
        {"counter 2", 2, 3, true},
        {"counter 3 wraps", 3, 0, false},
        {"counter 7 runs away", 7, 8, false},
        {"negative rises", -2, -1, false},
        {"at the integer's end it stays there", std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max(), false},
    };
    for (const Case& c : cases) {
        AdsContent content;
        auto engine = content.engine();
        if (c.stored != -1000)
            engine->store().writeInt("Number", c.stored);
        platform::LogCapture log;
        engine->loadScene("Title");
        engine->step(1.0f / 60);
        auto* ads = engine->system<platform::AdvertisingService>();
        EXPECT_EQ(engine->store().readInt("Number", -99), c.next) << c.what;
        EXPECT_EQ(ads->initializeCount(), c.initialised ? 1 : 0) << c.what;
        if (c.initialised) {
            EXPECT_EQ(ads->gameId(), "7654321");
            EXPECT_FALSE(ads->testMode());
            EXPECT_EQ(log.count("advertising service initialised for game 7654321"), 1);
        }
    }
}

TEST(AdsIntegration, OverRunsTheServiceStartsOnTheThirdAndSeventhStart) {
    AdsContent content;
    std::vector<int> initialisedOn;
    auto engine = content.engine();
    // The same engine is kept, so the counter lasts from load to load: 1, 2, 3, 0, 1, 2, 3, 0. The
    // total therefore rises on the third and seventh start, every four starts.
    for (int start = 1; start <= 8; ++start) {
        engine->loadScene("Title");
        engine->step(1.0f / 60);
        initialisedOn.push_back(engine->system<platform::AdvertisingService>()->initializeCount());
    }
    EXPECT_EQ(initialisedOn, (std::vector<int>{0, 0, 1, 1, 1, 1, 2, 2}));
}

TEST(InitializeAdsScript, InitialisesAtEveryStartOfItsScene) {
    testing_support::TestContent content;
    content.setScenes({"Shop"});
    content.scene(
        "Shop",
        json::array({{{"name", "Ads"}, {"components", {{{"type", "InitializeAdsScript"}}}}}}));
    auto engine = content.engine();
    for (int i = 0; i < 2; ++i) {
        engine->loadScene("Shop");
        engine->step(1.0f / 60);
    }
    auto* ads = engine->system<platform::AdvertisingService>();
    EXPECT_EQ(ads->initializeCount(), 2);
    EXPECT_EQ(ads->gameId(), "1234567") << "the placeholder until the scene gives one";
    EXPECT_TRUE(ads->testMode());
}

TEST(OpenPrivacyPolicy, OpensTheAddressOfTheContentsSettings) {
    AdsContent content;
    content.write("resources/Services.json",
                  R"({"privacyPolicyAddress": "https://realm.example/privacy?a=1&b='2'"})");
    auto engine = content.engine();
    engine->loadScene("Title");
    engine->step(1.0f / 60);
    std::vector<std::vector<std::string>> started;
    auto* browser = engine->system<platform::BrowserService>();
    // Both the display check and the launcher are replaced, so the test runs the same on a machine
    // without a screen.
    browser->setDisplayCheck([] { return true; });
    browser->setLauncher([&](const std::vector<std::string>& a) {
        started.push_back(a);
        return true;
    });
    engine->findFirst<OpenPrivacyPolicy>()->OpenURL();
    // Must be fatal, because the next line indexes the first launch.
    ASSERT_EQ(started.size(), 1u);
    // The address arrives whole as one argument, with its & and quotes unchanged. It is handed
    // over as a list of arguments, so those characters need no escaping.
    EXPECT_EQ(started[0][1], "https://realm.example/privacy?a=1&b='2'");
}

TEST(OpenPrivacyPolicy, WithoutTheSettingsFileItSaysWhatIsMissing) {
    AdsContent content;
    auto engine = content.engine();
    engine->loadScene("Title");
    engine->step(1.0f / 60);
    // Capturing starts after the scene has loaded, so the error found must come from OpenURL and
    // not from the start-up.
    platform::LogCapture log;
    engine->findFirst<OpenPrivacyPolicy>()->OpenURL();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Services.json"));
}
