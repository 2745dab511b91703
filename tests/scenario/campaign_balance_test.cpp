#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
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
    {"Cinderhall_builder", "Stone ford", 25, {{kFootman, 24}, {kArcher, 14}}, true},
    {"Cinderhall_castle_alone", "Stone ford", 25, {{kFootman, 23}}, false},
    {"Gorthak_builder",
     "Orc badlands",
     23,
     {{kFootman, 24}, {kArcher, 37}, {kDarkWizard, 3}},
     true},
    {"Gorthak_castle_alone", "Orc badlands", 23, {{kFootman, 23}}, false},
};

class SeatBalance : public testing::TestWithParam<SeatBattle> {};

}  // namespace

TEST_P(SeatBalance, TheBuildersArmyTakesTheSeatAndTheCastleAloneDoesNot) {
    const SeatBattle& seat = GetParam();
    platform::log::silencePrinter();
    testing_support::TempFolder data;
    platform::EngineConfig config;
    config.dataFolder = data.path();
    platform::Engine engine(config);
    const int prices[] = {40, 55, 60, 130, 150, 150, 160};
    int budget = 0;
    for (auto [troop, count] : seat.army)
        budget += prices[troop] * count;
    engine.store().writeInt(keys::Kingdom, budget);
    engine.store().writeInt(keys::Losses, 0);
    engine.store().writeInt(keys::Level, seat.level);
    for (int troop : {kArcher, kDarkWizard})
        engine.store().writeInt(keys::troopUnlocked(troop), 1);
    engine.loadScene(seat.scene);
    engine.step(1.0f / 60);
    testing_support::ScenePlayer player(engine);
    auto press = [&](const std::string& path) {
        player.play("press " + path);
        engine.run(0.05, 0.02f);
    };
    engine.run(0.2, 0.02f);
    press("CanvasStart/Curtain/Skip");
    engine.run(4.0, 0.02f);
    int cell = 0;
    for (auto [troop, count] : seat.army) {
        press("Canvas/Left panel/Troops/" + std::to_string(troop));
        for (int i = 0; i < count; ++i)
            press("Canvas/Grid panel/Cells/" + std::to_string(cell++));
    }
    ASSERT_EQ(engine.countWithTag("Knight"), cell) << "the whole army was bought";
    press("Canvas/Start");
    for (int second = 0; second < 240; ++second) {
        if (engine.countWithTag("Knight") == 0 || engine.countWithTag("Enemy") == 0)
            break;
        engine.run(1.0, 0.02f);
    }
    engine.run(1.0, 0.02f);
    if (seat.won)
        EXPECT_EQ(engine.countWithTag("Enemy"), 0) << "the builder's army takes the seat";
    else
        EXPECT_EQ(engine.countWithTag("Knight"), 0) << "the castle alone cannot take the seat";
}

INSTANTIATE_TEST_SUITE_P(Seats, SeatBalance, testing::ValuesIn(kSeats),
                         [](const testing::TestParamInfo<SeatBattle>& info) {
                             return std::string(info.param.name);
                         });
