#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

struct EndCase {
    const char* name;
    int mapBattle;  // -1: not stored, as a store of an earlier version
    int attackPoint;
    bool won;
    std::vector<std::string> shownControls;
    std::vector<std::string> hiddenControls;
};

// The first level's battle on the shipped content, opened as the map or the level menu leaves
// it, ended at once by taking one side off the field.
class BattleEndPanels : public ::testing::TestWithParam<EndCase> {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        auto& store = engine->store();
        // A small army (200 coins to place) and its footmen bought, as the menu's test has it.
        store.writeInt(keys::Kingdom, 300);
        store.writeInt(keys::Losses, 100);
        store.writeInt(keys::troopUnlocked(0), 1);
        store.writeInt(keys::troopUnlocked(1), 1);
        store.writeInt(keys::Level, 0);
        if (GetParam().mapBattle >= 0)
            store.writeInt(keys::MapBattle, GetParam().mapBattle);
        store.writeInt(keys::AttackPoint, GetParam().attackPoint);
        store.writeInt(keys::AttackLevel, 0);
        engine->loadScene("Green valley");
        engine->step(1.0f / 60);
    }
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

TEST_P(BattleEndPanels, OfferOnlyTheWaysThatStayWhereTheBattleCameFrom) {
    const EndCase& c = GetParam();
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    play("press Canvas/Grid panel/Cells/1");
    ASSERT_TRUE(player->runUntil([&] { return player->shown("Canvas/Start"); }, 3));
    play("press Canvas/Start");
    for (platform::Object* gone : engine->findAllWithTag(c.won ? "Enemy" : "Knight"))
        engine->remove(gone);
    std::string panel = std::string("Canvas/End panel/") + (c.won ? "victory" : "defeat");
    ASSERT_TRUE(player->runUntil([&] { return player->shown(panel); }, 5));
    engine->run(0.5);
    for (const std::string& control : c.shownControls)
        EXPECT_TRUE(player->shown(panel + "/" + control)) << control;
    for (const std::string& control : c.hiddenControls)
        EXPECT_FALSE(player->shown(panel + "/" + control)) << control;
    EXPECT_TRUE(player->shown(panel + "/Figures"));
}

INSTANTIATE_TEST_SUITE_P(
    FromTheMapOrTheMenu, BattleEndPanels,
    ::testing::Values(
        EndCase{"MapVictory", 1, 4, true, {"Return"}, {"Next", "Menu", "Map"}},
        EndCase{"MapDefeat", 1, 4, false, {"Return", "Again"}, {"Retry", "Menu", "Map"}},
        EndCase{"RoadArmyVictory", 1, -1, true, {"Return"}, {"Next", "Menu"}},
        EndCase{"MenuVictory", 0, -1, true, {"Next", "Map", "Menu"}, {"Return"}},
        EndCase{"MenuDefeat", 0, -1, false, {"Retry", "Map", "Menu"}, {"Return", "Again"}},
        EndCase{"EarlierStoreAttack", -1, 4, true, {"Return"}, {"Next"}},
        EndCase{"EarlierStoreNoAttack", -1, -1, true, {"Next"}, {"Return"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
