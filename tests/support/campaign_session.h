#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace testing_support {

// The shipped game in one engine, at the campaign map, with two troop kinds bought in an earlier
// session; played through the game's own controls.
class CampaignSession : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<ScenePlayer>(*engine);
        engine->store().writeInt(state::keys::troopUnlocked(0), 1);
        engine->store().writeInt(state::keys::troopUnlocked(1), 1);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
    }
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }
    template <class F>
    bool runUntil(F condition, double seconds) {
        return player->runUntil(condition, seconds);
    }
    bool shown(const std::string& path) { return player->shown(path); }
    bool inScene(const std::string& name) { return engine->activeSceneName() == name; }

    // In the first level's battle: the army of the whole kingdom (1300 coins), sixteen footmen
    // and ten spearmen on the grid panel, which leave 20 coins, little enough for the start
    // button to show; then the start.
    void placeTheArmyAndStart() {
        engine->run(0.2);
        play("press CanvasStart/Curtain/Skip");
        engine->run(0.8);
        play("press Canvas/Left panel/Troops/1");
        for (int cell = 0; cell < 16; ++cell)
            play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
        play("press Canvas/Left panel/Troops/0");
        for (int cell = 16; cell < 26; ++cell)
            play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
        play("press Canvas/Start");
    }

    TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<ScenePlayer> player;
};

}  // namespace testing_support
