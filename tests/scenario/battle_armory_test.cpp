#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

// A fresh install meets its first battle with every troop locked: the armory sells one, and
// "To arms" brings the bought troop onto the troop panel, so the battle can be fought at all.
TEST(BattleArmory, ABoughtTroopJoinsTheRanksAfterToArms) {
    platform::log::silencePrinter();
    testing_support::TempFolder data;
    platform::EngineConfig config;
    config.dataFolder = data.path();
    platform::Engine engine(config);
    engine.store().writeInt(keys::Kingdom, 1300);
    engine.loadScene("Green valley");
    engine.step(1.0f / 60);
    testing_support::ScenePlayer player(engine);
    auto press = [&](const std::string& path) {
        player.play("press " + path);
        engine.run(0.3);
    };
    auto troopButton = [&](int i) {
        return engine.find("Canvas/Left panel/Troops/" + std::to_string(i));
    };
    engine.run(0.2);
    press("CanvasStart/Curtain/Skip");
    engine.run(1.5);
    ASSERT_NE(troopButton(0), nullptr);
    EXPECT_EQ(troopButton(0)->getComponent("CharacterSelector"), nullptr)
        << "locked on a fresh install";

    press("Canvas/Left panel/Armory button");
    press("Canvas/Armory/Troop 0");
    press("Canvas/Armory/Unlock/Buy");
    EXPECT_EQ(engine.store().readInt(keys::troopUnlocked(0), 0), 1);
    press("Canvas/Armory/To arms");
    engine.run(0.2);
    press("CanvasStart/Curtain/Skip");
    engine.run(1.5);
    ASSERT_NE(troopButton(0), nullptr);
    EXPECT_NE(troopButton(0)->getComponent("CharacterSelector"), nullptr) << "a troop to place now";
}
