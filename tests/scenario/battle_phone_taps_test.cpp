#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// A phone standing up (390 x 844 points at density 2, a notch above and the home bar below),
// the battle in its phone layout: the grid panel lies under the curtain and beside the troop
// panel, so a finger on a control must never reach a cell. (Erasing is by tapping a placed
// cell on the phone: there is no Erase control to tap.)
class BattlePhoneTaps : public ::testing::Test {
protected:
    void SetUp() override {
        platform::log::silencePrinter();
        platform::EngineConfig config;
        config.dataFolder = data.path();
        config.mobileLayout = true;
        config.screenDensity = 2;
        config.safeArea = {0, 47, 0, 34};
        engine = std::make_unique<platform::Engine>(config);
        engine->store().writeInt(keys::Kingdom, 900);
        engine->store().writeInt(keys::troopUnlocked(0), 1);
        engine->store().writeInt(keys::troopUnlocked(1), 1);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        player->play("screen 780 1688");
        engine->loadScene("Green valley");
        engine->run(0.5);
        placement = engine->findFirst<battle::CharacterPlacement>();
        ASSERT_NE(placement, nullptr);
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(player->shown(path)) << path << " is not shown";
        player->play("tap " + path);
        engine->run(0.4);
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
    battle::CharacterPlacement* placement = nullptr;
};

}  // namespace

TEST_F(BattlePhoneTaps, TheCurtainAndThePlacementControlsPlaceNoTroop) {
    tap("CanvasStart/Curtain/Skip");
    engine->run(1.5);  // the coins come in after the opening
    const int coins = placement->coins;
    ASSERT_GT(coins, 0);
    EXPECT_TRUE(placement->placedUnits.empty()) << "\"To the field\" placed a troop";

    for (const char* control :
         {"Canvas/Top bar/Troop panel", "Canvas/Top bar/Troop panel", "Canvas/Top bar/Grid toggle",
          "Canvas/Top bar/Grid toggle", "Canvas/Top bar/Speed", "Canvas/Top bar/Speed",
          "Canvas/Left panel/Troops/1", "Canvas/Left panel/Troops/0", "Canvas/Left panel/Map tab",
          "Canvas/Left panel/Stats tab", "Canvas/Left panel/Clear",
          "Canvas/Left panel/Armory button", "Canvas/Armory/Troop 2", "Canvas/Armory/Close"}) {
        tap(control);
        EXPECT_TRUE(placement->placedUnits.empty()) << "a tap on " << control << " placed a troop";
        EXPECT_EQ(placement->coins, coins) << "after a tap on " << control;
    }

    // The same finger on a cell does place one (of a troop the kingdom has, as the armory
    // chose a locked one): the taps above reached the screen.
    tap("Canvas/Left panel/Troops/0");
    tap("Canvas/Grid panel/Cells/3");
    EXPECT_EQ(placement->placedUnits.size(), 1u);
    EXPECT_LT(placement->coins, coins);
}
