#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

namespace {

int storedInt(const std::string& dump, const std::string& key) {
    // Lines of `realm store dump`: "KEY int VALUE".
    auto at = dump.find("\n" + key + " int ");
    if (at == std::string::npos && dump.rfind(key + " int ", 0) == 0)
        at = 0;
    else if (at != std::string::npos)
        ++at;
    if (at == std::string::npos)
        return -9999;
    return std::stoi(dump.substr(at + key.size() + 5));
}

}  // namespace

// A whole first battle headless: the army of "Kingdom" - "Losses" coins is placed through the
// 2D grid panel by taps, started, finds its way to the rebels, beats them and comes back.
TEST(BattleScenario, TheFirstBattleIsPlacedFoughtAndWonFromTheGridPanel) {
    testing_support::TempFolder data;
    {
        auto store = platform::StoredValues::open(data.path());
        store->writeInt(state::keys::Kingdom, 600);
        store->writeInt(state::keys::Losses, 100);
        store->writeInt(state::keys::Level, 0);
    }
    std::string script = R"(# skip the opening, choose footmen, fill the front of the grid, start
0.2  press CanvasStart/Curtain/Skip
1.0  press Canvas/Left panel/Troops/1
1.2  press Canvas/Grid panel/Cells/1
1.3  press Canvas/Grid panel/Cells/2
1.4  press Canvas/Grid panel/Cells/3
1.5  press Canvas/Grid panel/Cells/4
1.6  press Canvas/Grid panel/Cells/5
1.7  press Canvas/Grid panel/Cells/6
2.0  press Canvas/Left panel/Troops/0
2.1  press Canvas/Grid panel/Cells/10
2.2  press Canvas/Grid panel/Cells/11
2.5  press Canvas/Start
60   log the battle is over
)";
    data.write("first battle.txt", script);
    int code = 0;
    std::string out =
        runRealm("run --scene \"Green valley\" --seconds 60 --frame-time 0.02 --data " +
                     data.path().string() + " --input \"" +
                     (data.path() / "first battle.txt").string() + "\"",
                 code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out.find("error"), std::string::npos) << out;
    std::string dump = runRealm("store dump --data " + data.path().string(), code);
    EXPECT_EQ(storedInt(dump, "level"), 1) << dump;
    EXPECT_EQ(storedInt(dump, "level1"), 1) << dump;
    int losses = storedInt(dump, "Losses");
    EXPECT_GE(losses, 100) << dump;
    EXPECT_EQ((losses - 100) % 100, 0) << "each fallen troop adds its score of 100";
}
