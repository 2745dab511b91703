#include "battle/enemy_army.h"

#include <gtest/gtest.h>

#include "battle/unit.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

using testing_support::TestContent;

namespace {

nlohmann::json ground(float size = 60) {
    return {{"name", "Ground"},
            {"tag", "Battle ground"},
            {"components",
             {{{"type", "MeshCollider"}, {"primitive", "plane"}, {"size", {size, 1, size}}}}}};
}

// One battle scene with the enemy army at (-10, 0, 0) and a level list around it.
struct ArmyContent : TestContent {
    explicit ArmyContent(const nlohmann::json& levels, float spawnDelay = 0.5f,
                         float groundSize = 60) {
        templ("Skeleton",
              {{"name", "Skeleton"},
               {"tag", "Enemy"},
               {"components", {{{"type", "Unit"}, {"lives", 50}, {"attackTag", "Knight"}}}}});
        scene("Battle", {ground(groundSize),
                         {{"name", "Enemy army"},
                          {"position", {-10, 0, 0}},
                          {"components", {{{"type", "EnemyArmy"}}}}}});
        write("resources/Level data.json",
              nlohmann::json{{"levels", levels}, {"spawnDelay", spawnDelay}}.dump());
        setScenes({"Battle"});
    }
};

nlohmann::json level(int g, nlohmann::json units) {
    return {{"gridSize", g}, {"units", units}, {"scene", "Battle"}};
}

std::vector<platform::Vec3> spawned(platform::Engine& engine) {
    std::vector<platform::Vec3> out;
    for (auto* o : engine.findAllWithTag("Enemy"))
        out.push_back(o->transform().position());
    return out;
}

}  // namespace

TEST(EnemyArmy, SpawnsTheFormationColumnByColumnWithAPauseAfterEachUnit) {
    ArmyContent content(nlohmann::json::array({level(3, std::vector<std::string>(9, "Skeleton"))}));
    auto engine = content.engine();
    engine->loadScene("Battle");
    std::vector<int> counts;
    for (int frame = 0; frame < 20; ++frame) {
        engine->step(0.25f);  // the scene starts in the first frame, at 0.25 s
        counts.push_back(engine->countWithTag("Enemy"));
    }
    // One at the start, then one every 0.5 s: the ninth 4.0 s after the first.
    std::vector<int> expected = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9};
    EXPECT_EQ(counts, expected);
    auto* army = engine->findFirst<battle::EnemyArmy>();
    ASSERT_TRUE(army);
    EXPECT_EQ(army->runningRoutines(), 0) << "over after the pause behind the ninth";

    auto at = spawned(*engine);
    ASSERT_EQ(at.size(), 9u);
    const float xs[] = {-7, -9, -11}, zs[] = {3, 1, -1};
    for (int k = 0; k < 9; ++k) {
        EXPECT_FLOAT_EQ(at[static_cast<size_t>(k)].x, xs[k / 3]) << k;
        EXPECT_FLOAT_EQ(at[static_cast<size_t>(k)].z, zs[k % 3]) << k;
        EXPECT_NEAR(at[static_cast<size_t>(k)].y, 0, 1e-4) << "on the ground";
    }
    // Frozen, facing +X, until the battle starts.
    auto* first = engine->findWithTag("Enemy");
    EXPECT_FALSE(first->getComponent<battle::Unit>()->enabled());
    EXPECT_NEAR(first->transform().eulerAngles().y, 90, 1e-3);
    army->startEnemies();
    EXPECT_TRUE(first->getComponent<battle::Unit>()->enabled());
}

TEST(EnemyArmy, EmptyEntriesTakeNoPauseAndCellsOffTheGroundStayEmptyAfterTheirPause) {
    // The ground covers x from -9 to 9 only: the column at x = -11 is over nothing.
    ArmyContent content(
        nlohmann::json::array({level(3, {"Skeleton", nullptr, "Skeleton", nullptr, nullptr, nullptr,
                                         "Skeleton", "Skeleton"})}),
        0.5f, 18.5f);
    auto engine = content.engine();
    engine->loadScene("Battle");
    std::vector<int> counts;
    for (int frame = 0; frame < 8; ++frame) {
        engine->step(0.25f);
        counts.push_back(engine->countWithTag("Enemy"));
    }
    // Cells 0 and 2 spawn at 0 s and 0.5 s; cell 6 is off the ground but still pauses; the last
    // entry is missing, so the ninth cell stays empty.
    std::vector<int> expected = {1, 1, 2, 2, 2, 2, 2, 2};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(engine->findFirst<battle::EnemyArmy>()->runningRoutines(), 1)
        << "still in the pause after cell 7";
    engine->run(1.0, 0.25f);
    EXPECT_EQ(engine->countWithTag("Enemy"), 2);
}

TEST(EnemyArmy, ALevelBeyondTheListSpawnsNothing) {
    ArmyContent content(nlohmann::json::array({level(1, {"Skeleton"})}));
    auto engine = content.engine();
    engine->store().writeInt(state::keys::Level, 1);
    engine->loadScene("Battle");
    engine->run(1.0, 0.25f);
    EXPECT_EQ(engine->countWithTag("Enemy"), 0);
    EXPECT_EQ(engine->findFirst<battle::EnemyArmy>()->runningRoutines(), 0);
}
