#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/stored_keys.h"
#include "support/campaign_session.h"

namespace keys = state::keys;

namespace {

const char* const kFirstStep = "Ride to Brookford, win its battle, then found a village there.";

class MapExplains : public testing_support::CampaignSession {
protected:
    std::string notice() {
        return engine->find("Canvas/Tutorial/Text")->getComponent<platform::Label>()->text;
    }
    void escape() {
        play("key-press Escape");
        engine->run(0.2);
    }
    void tap(const std::string& path) {
        play("tap " + path);
        engine->run(0.2);
    }
};

}  // namespace

TEST_F(MapExplains, TheNextStepNoticeFollowsTheCampaignFromLoadToLoad) {
    // Brookford's battle is won and the treasury holds a village's price.
    engine->store().writeInt(keys::pointWon(1), 1);
    engine->store().writeInt(keys::Money, 600);
    engine->store().writeInt(keys::MaxMoney, 1000);
    engine->loadScene("Campaing");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Tutorial"); }, 3.0));
    EXPECT_EQ(notice(),
              "You won the battle of Brookford. Ride there and found a village: Found village in "
              "its panel.");

    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0));
    play("press Canvas/Point panel/Found village");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Own"); }, 3.0));
    // At the next load the village stands again, and the notice names the step after it.
    engine->loadScene("Campaing");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Tutorial"); }, 3.0));
    engine->run(1.5);
    EXPECT_NE(notice(), kFirstStep);
    EXPECT_EQ(notice().rfind("Upgrade your village at Brookford", 0), 0u) << notice();

    // A tap closes it, and it stays closed for the rest of the visit.
    play("press Canvas/Tutorial");
    engine->run(2.5);
    EXPECT_FALSE(shown("Canvas/Tutorial"));
}

TEST_F(MapExplains, TheBackKeyClosesWhatIsOpenThenAsksBeforeLeavingToTheTitle) {
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Start info"); }, 5.0));
    escape();
    EXPECT_FALSE(shown("Canvas/Start info"));
    EXPECT_FALSE(shown("Canvas/Leave question")) << "one press closes one thing";

    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 8.0));
    escape();
    EXPECT_FALSE(shown("Canvas/Point panel/Attack"));
    EXPECT_FALSE(shown("Canvas/Leave question"));

    // Dialogs over dialogs close from the top: the question over the options, then the options.
    tap("Canvas/Top bar/Options");
    ASSERT_TRUE(shown("Canvas/Options menu"));
    tap("Canvas/Options menu/Leave");
    ASSERT_TRUE(shown("Canvas/Leave question"));
    escape();
    EXPECT_FALSE(shown("Canvas/Leave question"));
    EXPECT_TRUE(shown("Canvas/Options menu"));
    tap("Canvas/Options menu/How to play");
    ASSERT_TRUE(shown("Canvas/Map help"));
    escape();
    EXPECT_FALSE(shown("Canvas/Map help"));
    escape();
    EXPECT_FALSE(shown("Canvas/Options menu"));

    // The bare map: the key asks first, and the answer leads to the title.
    escape();
    ASSERT_TRUE(shown("Canvas/Leave question"));
    EXPECT_TRUE(inScene("Campaing"));
    play("tap Canvas/Leave question/Leave");
    ASSERT_TRUE(runUntil([&] { return inScene("Title"); }, 3.0));
}
