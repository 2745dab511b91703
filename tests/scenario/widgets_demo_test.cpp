/*
 * Runs the demo scene in a separate process with a script of presses, then reads the dump it
 * leaves to see that labels and slider followed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

namespace {
// Returns the fields of the first component of that type on the object, or null when either is
// missing. Indexing that null gives null again, so a missing label fails the comparison.
nlohmann::json componentFields(const nlohmann::json& dump, const std::string& path,
                               const std::string& type) {
    for (const auto& o : dump["objects"]) {
        if (o["path"] != path)
            continue;
        for (const auto& c : o["components"]) {
            if (c["type"] == type)
                return c["fields"];
        }
    }
    return nullptr;
}
}  // namespace

// The demo scene's buttons change its labels when pressed headless, by path and by a click.
TEST(WidgetsDemo, ButtonsChangeTheLabels) {
    testing_support::TempFolder folder;
    // Each line starts with the second at which it is played; all lie within the one-second run.
    folder.write("script.txt",
                 "0.3 press Canvas/Panel/Buttons/Add hundred\n"
                 "0.4 press Canvas/Panel/Buttons/Add ten\n"
                 "0.5 press Canvas/Options/Sound\n");
    int code = 0;
    auto dump = folder.path() / "dump.json";
    std::string out = runRealm(
        "run --scene widgets_demo --seconds 1 --data " + folder.path().string() + " --input " +
            (folder.path() / "script.txt").string() + " --dump " + dump.string(),
        code);
    ASSERT_EQ(code, 0) << out;
    std::ifstream in(dump);
    auto json = nlohmann::json::parse(in);
    EXPECT_EQ(componentFields(json, "Canvas/Top bar/Coins", "Label")["text"], "110 / 500");
    EXPECT_EQ(componentFields(json, "Canvas/Status", "Label")["text"], "Sound off");
    // The bar shows the share of coins, 110 / 500 = 0.22, with a tolerance for rounding.
    EXPECT_NEAR(componentFields(json, "Canvas/Panel/Bar", "Slider")["value"].get<double>(), 0.22,
                1e-6);
}
