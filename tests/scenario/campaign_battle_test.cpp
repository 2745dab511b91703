#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// The whole road of one attack on the real content, in one engine: from the campaign map into
// the level's battle and, after the victory, back to the map.
class CampaignBattle : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        // Two troop kinds bought in an earlier session.
        engine->store().writeInt(keys::troopUnlocked(0), 1);
        engine->store().writeInt(keys::troopUnlocked(1), 1);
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

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

}  // namespace

TEST_F(CampaignBattle, AnAttackFromAPointIsFoughtAndItsVictoryComesBackToTheMap) {
    engine->run(1.0);
    play("touch-ground 18 0 -12");  // Brookford, the first Rebel village
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0))
        << engine->activeSceneName();
    EXPECT_EQ(engine->store().readInt(keys::Level, -1), 0);

    // The army of the whole kingdom (1300 coins): sixteen footmen and eight spearmen on the grid
    // panel leave 100 coins, little enough for the start button to show.
    engine->run(0.2);
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    for (int cell = 0; cell < 16; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    play("press Canvas/Left panel/Troops/0");
    for (int cell = 16; cell < 24; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    play("press Canvas/Start");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/End panel/victory"); }, 70.0))
        << "the battle is won";
    EXPECT_EQ(engine->store().readInt(keys::Level, -1), 1);
    EXPECT_EQ(engine->store().readInt(keys::levelUnlocked(1), 0), 1);
    int losses = engine->store().readInt(keys::Losses, 0);

    // The end panel's menu leads to the title, whose play control opens the map.
    engine->run(0.5);
    play("press Canvas/End panel/victory/Menu");
    ASSERT_TRUE(runUntil([&] { return inScene(engine->content().buildList().front()); }, 2.0));
    engine->run(0.5);
    play("press Canvas/Play");
    ASSERT_TRUE(runUntil([&] { return inScene("Campaing"); }, 10.0));
    engine->run(1.0);
    EXPECT_EQ(engine->store().readInt(keys::ArmyInjury, -1), losses)
        << "the losses are the injured army";

    // Back at Brookford the won battle opens the point for founding.
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0));
}
