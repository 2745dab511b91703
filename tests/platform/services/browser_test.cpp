/*
 * Checks which addresses the browser service opens and how it passes them on. An http or https
 * address with something after the colon reaches the launcher as a program name plus one argument;
 * other strings are refused with an error in the log, and without a display nothing starts. Two
 * tests put a recording launcher and a fixed display check in place of the real ones, then read
 * the recorded calls and a LogCapture.
 */
#include "platform/services/browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/temp_content.h"

namespace {

struct BrowserRun {
    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine = content.engine();
    std::vector<std::vector<std::string>> started;
    // Installs both hooks anew on each call, so a test that wants another display answer must set
    // it after this call. The launcher lambda holds this, so the BrowserRun must not be moved or
    // destroyed while its engine may still launch.
    platform::BrowserService& browser() {
        auto* b = engine->system<platform::BrowserService>();
        b->setLauncher([this](const std::vector<std::string>& arguments) {
            started.push_back(arguments);
            return true;
        });
        b->setDisplayCheck([] { return true; });
        return *b;
    }
};

}  // namespace

TEST(Browser, OpensOnlyWebAddressesAndPassesThemAsOneArgumentUntouched) {
    struct Case {
        std::string address;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://realm.example/privacy", true},
        {"HTTP://realm.example/a page with spaces", true},
        {"https://realm.example/it's \"quoted\"; rm -rf ~ $(reboot)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://realm.example/", false},
        {"https:", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A fresh run and log for each address keep one case's launches and messages out of the
        // next.
        BrowserRun run;
        platform::LogCapture log;
        EXPECT_EQ(run.browser().open(c.address), c.opened) << c.address;
        if (c.opened) {
            // Stops here when nothing was launched, since the next line indexes the first entry.
            ASSERT_EQ(run.started.size(), 1u) << c.address;
            EXPECT_EQ(run.started[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(run.started.empty()) << c.address;
            EXPECT_TRUE(log.contains(platform::LogLevel::Error, "refused to open")) << c.address;
        }
    }
}

TEST(Browser, WithoutADisplayTheAddressGoesToTheLog) {
    BrowserRun run;
    platform::BrowserService& browser = run.browser();
    browser.setDisplayCheck([] { return false; });
    platform::LogCapture log;
    EXPECT_FALSE(browser.open("https://realm.example/privacy"));
    EXPECT_TRUE(run.started.empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Info, "https://realm.example/privacy"));
}

TEST(Browser, AHeadlessEngineNeverStartsTheOpener) {
    testing_support::TestContent content;
    auto engine = content.engine();
    platform::LogCapture log;
    EXPECT_FALSE(engine->system<platform::BrowserService>()->open("https://realm.example/"));
    EXPECT_TRUE(log.contains("no display"));
}
