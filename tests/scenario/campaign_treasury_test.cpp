#include <gtest/gtest.h>

#include <string>

#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

namespace {

// The campaign scene headless on an empty data folder: the castle registers, taxes tick every
// five seconds into the stored treasury, and a second run goes on from what was stored.
TEST(CampaignTreasury, TaxesTickIntoTheStoreAndTheNextRunGoesOnFromIt) {
    testing_support::TempFolder data;
    int code = 0;
    std::string out =
        runRealm("run --scene Campaing --seconds 12 --data " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("treasury 100 (nothing stored yet: a new kingdom)"), std::string::npos)
        << out;
    EXPECT_NE(out.find("[   5.017 s] info: kingdom: tax tick: +40 coins in taxes; treasury 240 of "
                       "250 (stored \"Money\" = 240)"),
              std::string::npos)
        << out;
    // What the ceiling did not keep is told, not hidden in a "+40".
    EXPECT_NE(out.find("[  10.017 s] info: kingdom: tax tick: +40 coins in taxes; 30 over the "
                       "ceiling of 250 lost; treasury 250 of 250"),
              std::string::npos)
        << out;

    std::string stored = runRealm("store dump --data " + data.path().string(), code);
    EXPECT_NE(stored.find("\nMoney\tint\t250\n"), std::string::npos) << stored;

    out = runRealm("run --scene Campaing --seconds 6 --data " + data.path().string(), code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("kingdom: treasury 250 from the stored \"Money\""), std::string::npos)
        << out;
    EXPECT_NE(out.find("[   5.017 s] info: kingdom: tax tick: +40 coins in taxes; 40 over the "
                       "ceiling of 250 lost; treasury 250 of 250"),
              std::string::npos)
        << out;
}

}  // namespace
