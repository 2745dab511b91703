/*
 * Fills a store in-process, then checks what the separately run dump command prints for it and for
 * an empty folder.
 */
#include <gtest/gtest.h>

#include "platform/store/stored_values.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

TEST(StoreDump, PrintsEveryKeyWithItsTypeAndValue) {
    testing_support::TempFolder data;
    {
        // The inner block closes the store before the command reads the folder.
        auto store = platform::StoredValues::open(data.path());
        store->writeInt("Money", 250);
        store->writeInt("Percent", 40);
        // The same name is written as int and as float; neither replaces the other, so both lines
        // must appear.
        store->writeFloat("Percent", 12.5f);
    }
    int code = 0;
    std::string out = runRealm("store dump --data " + data.path().string(), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Money\tint\t250\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Percent\tint\t40\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Percent\tfloat\t12.5\n"), std::string::npos) << out;

    testing_support::TempFolder empty;
    out = runRealm("store dump --data " + empty.path().string(), code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("no stored values yet"), std::string::npos) << out;
}
