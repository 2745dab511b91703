#include <gtest/gtest.h>

#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

// `realm autoplay` plays the whole loop on a fresh data folder through the game's controls:
// title, map, attack, armory, placement, battle, menu, map again, a village founded.
TEST(Autoplay, PlaysTheCampaignLoopOnAFreshInstall) {
    testing_support::TempFolder data;
    int code = 0;
    std::string out = runRealm("autoplay --data " + data.path().string(), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    EXPECT_NE(out.find("battle in 'Green valley' won"), std::string::npos) << out;
    EXPECT_NE(out.find("autoplay: the campaign loop is played: strength 1400"), std::string::npos)
        << out;
}
