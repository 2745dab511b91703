#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// Troops of the placement panel.
constexpr int kFootman = 1, kArcher = 2, kDarkWizard = 5;

struct SeatBattle {
    const char* name;
    const char* scene;
    int level;                              // index in the level list
    std::vector<std::pair<int, int>> army;  // troop, count, front cells first
    bool won;
};

// The first and the last seat, fought with the army of a player who built his kingdom up to
// that stage (tools/balance_check.py gives the budgets) and with the castle's strength alone.
const SeatBattle kSeats[] = {
    {"Cinderhall_builder", "Stone ford", 29, {{kFootman, 24}, {kArcher, 14}}, true},
    {"Cinderhall_castle_alone", "Stone ford", 29, {{kFootman, 23}}, false},
    {"Gorthak_builder",
     "Orc badlands",
     55,
     {{kFootman, 24}, {kArcher, 37}, {kDarkWizard, 3}},
     true},
    {"Gorthak_castle_alone", "Orc badlands", 55, {{kFootman, 23}}, false},
};

class SeatBalance : public testing::TestWithParam<SeatBattle> {};

}  // namespace

// Played by the program itself, as tools/balance_check.py does: the store seeded with the
// budget, then `realm run` with an input script that buys the army and starts the battle.
TEST_P(SeatBalance, TheBuildersArmyTakesTheSeatAndTheCastleAloneDoesNot) {
    const SeatBattle& seat = GetParam();
    platform::log::silencePrinter();
    testing_support::TempFolder data;
    const int prices[] = {40, 55, 60, 130, 150, 150, 160};
    int budget = 0;
    for (auto [troop, count] : seat.army)
        budget += prices[troop] * count;
    {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        platform::Engine engine(config);
        engine.store().writeInt(keys::Kingdom, budget);
        engine.store().writeInt(keys::Losses, 0);
        engine.store().writeInt(keys::Money, 0);
        engine.store().writeInt(keys::Level, seat.level);
        // Every troop of the army was bought in the armory before (only those may be placed).
        for (auto [troop, count] : seat.army)
            engine.store().writeInt(keys::troopUnlocked(troop), 1);
    }
    std::string script = "0.3 press CanvasStart/Curtain/Skip\n";
    double at = 5.0;
    int cell = 0;
    auto step = [&](const std::string& what) {
        script += std::to_string(at) + " press " + what + "\n";
        at += 0.05;
    };
    for (auto [troop, count] : seat.army) {
        step("Canvas/Left panel/Troops/" + std::to_string(troop));
        for (int i = 0; i < count; ++i)
            step("Canvas/Grid panel/Cells/" + std::to_string(cell++));
    }
    at += 0.2;
    step("Canvas/Start");
    data.write("army.txt", script);

    int exitCode = 0;
    std::string log = testing_support::runRealm(
        "run --scene \"" + std::string(seat.scene) + "\" --data " + data.path().string() +
            " --input " + (data.path() / "army.txt").string() + " --seconds 180",
        exitCode);
    ASSERT_EQ(exitCode, 0) << log;
    ASSERT_NE(log.find("troops against"), std::string::npos) << "the battle never started:\n"
                                                             << log;
    if (seat.won)
        EXPECT_NE(log.find("' won with"), std::string::npos) << "the builder's army loses:\n"
                                                             << log;
    else
        EXPECT_NE(log.find("' lost"), std::string::npos) << "the castle alone wins:\n" << log;
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatBalance, testing::ValuesIn(kSeats),
                         [](const testing::TestParamInfo<SeatBattle>& info) {
                             return std::string(info.param.name);
                         });
