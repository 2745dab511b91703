#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

namespace {

// A value of `realm store dump`, whose lines are "KEY<tab>int<tab>VALUE".
int storedInt(const std::string& dump, const std::string& key) {
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind from position 0 only tests the start of the line. The tab after the key keeps
        // "level" from matching "level1", and the 5 skipped characters are "\tint\t".
        if (line.rfind(key + "\tint\t", 0) == 0)
            return std::stoi(line.substr(key.size() + 5));
    }
    // A missing key gives a value that none of the checks below accepts.
    return -9999;
}

std::string firstScene() {
    std::ifstream in(std::string(REALM_SOURCE_DIR) + "/content/build.json");
    return nlohmann::json::parse(in)["scenes"][0].get<std::string>();
}

}  // namespace

// A whole first battle headless: the army of "Kingdom" - "Losses" coins is placed through the
// 2D grid panel by taps, started, finds its way to the rebels, beats them and comes back.
TEST(BattleScenario, TheFirstBattleIsPlacedFoughtAndWonFromTheGridPanel) {
    testing_support::TempFolder data;
    {
        auto store = platform::StoredValues::open(data.path());
        store->writeInt(state::keys::Kingdom, 1300);
        store->writeInt(state::keys::Losses, 0);
        store->writeInt(state::keys::Level, 0);
        store->writeInt(state::keys::troopUnlocked(0), 1);
        store->writeInt(state::keys::troopUnlocked(1), 1);
    }
    // The castle's whole army: footmen in the front rows, spearmen behind, 20 of 1300 left.
    std::string script = R"(# skip the opening, choose footmen, fill the front of the grid, start
0.2  press CanvasStart/Curtain/Skip
1.0  press Canvas/Left panel/Troops/1
1.20  press Canvas/Grid panel/Cells/0
1.25  press Canvas/Grid panel/Cells/1
1.30  press Canvas/Grid panel/Cells/2
1.35  press Canvas/Grid panel/Cells/3
1.40  press Canvas/Grid panel/Cells/4
1.45  press Canvas/Grid panel/Cells/5
1.50  press Canvas/Grid panel/Cells/6
1.55  press Canvas/Grid panel/Cells/7
1.60  press Canvas/Grid panel/Cells/8
1.65  press Canvas/Grid panel/Cells/9
1.70  press Canvas/Grid panel/Cells/10
1.75  press Canvas/Grid panel/Cells/11
1.80  press Canvas/Grid panel/Cells/12
1.85  press Canvas/Grid panel/Cells/13
1.90  press Canvas/Grid panel/Cells/14
1.95  press Canvas/Grid panel/Cells/15
2.0  press Canvas/Left panel/Troops/0
2.10  press Canvas/Grid panel/Cells/16
2.15  press Canvas/Grid panel/Cells/17
2.20  press Canvas/Grid panel/Cells/18
2.25  press Canvas/Grid panel/Cells/19
2.30  press Canvas/Grid panel/Cells/20
2.35  press Canvas/Grid panel/Cells/21
2.40  press Canvas/Grid panel/Cells/22
2.45  press Canvas/Grid panel/Cells/23
2.50  press Canvas/Grid panel/Cells/24
2.55  press Canvas/Grid panel/Cells/25
2.6  press Canvas/Start
58   log the battle is over
59   press Canvas/End panel/victory/Menu
61   press Canvas/Play
)";
    data.write("first battle.txt", script);
    int code = 0;
    std::string out =
        runRealm("run --scene \"Green valley\" --seconds 66 --frame-time 0.02 --data " +
                     data.path().string() + " --input \"" +
                     (data.path() / "first battle.txt").string() + "\"",
                 code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    EXPECT_NE(out.find("battle in 'Green valley' started: 26 troops against 26 enemies"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("battle in 'Green valley' won with"), std::string::npos) << out;
    EXPECT_EQ(out.find("refused"), std::string::npos) << "every press reached its control\n" << out;
    EXPECT_NE(out.find("scene '" + firstScene() + "' loaded"), std::string::npos)
        << "the menu leads to the first scene\n"
        << out;
    EXPECT_NE(out.find("scene 'Campaing' loaded"), std::string::npos)
        << "whose play control opens the campaign\n"
        << out;
    std::string dump = runRealm("store dump --data " + data.path().string(), code);
    EXPECT_EQ(storedInt(dump, "level"), 1) << dump;
    EXPECT_EQ(storedInt(dump, "level1"), 1) << dump;
    int losses = storedInt(dump, "Losses");
    EXPECT_GT(losses, 0) << dump;
    // Each fallen troop adds its price: 55 a footman, 40 a spearman, of the 16 and 10 placed.
    bool made = false;
    for (int footmen = 0; footmen <= 16; ++footmen)
        for (int spearmen = 0; spearmen <= 10; ++spearmen)
            made |= 55 * footmen + 40 * spearmen == losses;
    EXPECT_TRUE(made) << losses;
    EXPECT_EQ(storedInt(dump, "ArmyInjury"), losses)
        << "back on the map the losses are the injured army\n"
        << dump;
}
