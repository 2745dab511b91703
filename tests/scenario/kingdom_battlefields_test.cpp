/*
 * Fights a losing and a winning battle on four kingdoms' fields, driving the engine through
 * scripted presses on the shipped content. A table row picks scene, troop and army size, while the
 * level file supplies the level index and the formation expected there. The store is filled before
 * the scene loads; then the curtain is skipped, the enemies are counted, troops are placed and the
 * battle runs until one side is gone. The level left in the store tells whether a win was
 * recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

nlohmann::json levelList() {
    std::ifstream in(std::string(REALM_SOURCE_DIR) + "/content/resources/Level data.json");
    return nlohmann::json::parse(in)["levels"];
}

// One battle to fight. The expected outcome also goes into the test's name, so scene and outcome
// together must stay unique.
struct Field {
    const char* scene;
    const char* units;  // how the names of the units of the lands' kingdom begin
    int troop;          // the troop placed: 1 footman, 3 cavalry
    int cost;           // its price in coins: the start shows once the coins are spent
    int cells;          // cells of the placement grid filled from the front
    bool won;
};

// Each kingdom's field, at its first level: a token army loses and a strong one wins, so both
// ends of a battle are reached on every ground.
const Field kFields[] = {
    {"Frozen field", "North ", 1, 55, 4, false},   {"Frozen field", "North ", 3, 130, 64, true},
    {"Elven woods", "Elf ", 1, 55, 4, false},      {"Elven woods", "Elf ", 3, 130, 64, true},
    {"Orc badlands", "Orc ", 1, 55, 4, false},     {"Orc badlands", "Orc ", 3, 130, 64, true},
    {"Undead marsh", "Skeleton", 1, 55, 4, false}, {"Undead marsh", "Skeleton", 3, 130, 64, true},
};

class KingdomBattlefield : public testing::TestWithParam<Field> {};

}  // namespace

TEST_P(KingdomBattlefield, SpawnsItsKingdomsFormationAndFightsToAnEnd) {
    const Field& field = GetParam();
    nlohmann::json levels = levelList();
    int index = -1;
    int enemies = 0;
    // One pass does two jobs: every level of this scene is checked for foreign units, but only the
    // first one found is counted, since that is the level fought.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i]["scene"] != field.scene)
            continue;
        if (index < 0)
            index = static_cast<int>(i);
        for (const auto& unit : levels[i]["units"]) {
            // A null entry holds no unit, so it has no name to check and does not count towards
            // the formation.
            if (unit.is_null())
                continue;
            if (index == static_cast<int>(i))
                ++enemies;
            // With start position 0, rfind can match only at the very beginning, so a result of 0
            // means the name starts with the prefix.
            EXPECT_EQ(unit.get<std::string>().rfind(field.units, 0), 0u)
                << "level " << i << " mixes in " << unit << ", not of the lands' kingdom";
        }
    }
    ASSERT_GE(index, 0) << "no level is fought in '" << field.scene << "'";

    platform::log::silencePrinter();
    // Declared before the engine, so it is destroyed after it and the folder outlives its user.
    testing_support::TempFolder data;
    platform::EngineConfig config;
    config.dataFolder = data.path();
    platform::Engine engine(config);
    // The army's coins are the treasury less the losses, which start at 100.
    engine.store().writeInt(keys::Kingdom, field.cells * field.cost + 100);
    engine.store().writeInt(keys::Level, index);
    engine.store().writeInt(keys::troopUnlocked(field.troop), 1);
    engine.loadScene(field.scene);
    engine.step(1.0f / 60);
    testing_support::ScenePlayer player(engine);
    auto press = [&](const std::string& path) {
        player.play("press " + path);
        engine.run(0.05, 0.02f);
    };
    engine.run(0.2, 0.02f);
    press("CanvasStart/Curtain/Skip");
    engine.run(4.0, 0.02f);
    // Counted before Start is pressed, so no fighting can have thinned the formation.
    EXPECT_EQ(engine.countWithTag("Enemy"), enemies) << "the whole formation stands";

    press("Canvas/Left panel/Troops/" + std::to_string(field.troop));
    // Filling these cells spends the coins exactly: 4 footmen cost 4 * 55 = 220 of the 320 - 100
    // available, and 64 cavalry cost 64 * 130 = 8320 of 8420 - 100.
    for (int cell = 0; cell < field.cells; ++cell)
        press("Canvas/Grid panel/Cells/" + std::to_string(cell));
    EXPECT_EQ(engine.countWithTag("Knight"), field.cells) << "every cell took a troop";
    press("Canvas/Start");

    // The limit of 240 game seconds keeps an undecided battle from looping forever; it then fails
    // the checks below.
    for (int second = 0; second < 240; ++second) {
        if (engine.countWithTag("Knight") == 0 || engine.countWithTag("Enemy") == 0)
            break;
        engine.run(1.0, 0.02f);
    }
    engine.run(1.0, 0.02f);
    if (field.won) {
        EXPECT_EQ(engine.countWithTag("Enemy"), 0);
        EXPECT_EQ(engine.store().readInt(keys::Level, 0), index + 1) << "the next level opens";
    } else {
        EXPECT_EQ(engine.countWithTag("Knight"), 0);
        EXPECT_EQ(engine.store().readInt(keys::Level, 0), index) << "the level stays";
    }
}

INSTANTIATE_TEST_SUITE_P(Lands, KingdomBattlefield, testing::ValuesIn(kFields),
                         [](const testing::TestParamInfo<Field>& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // "Frozen field" lost becomes Frozen_field_lost.
                             std::string name = std::string(info.param.scene) +
                                                (info.param.won ? "_won" : "_lost");
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });
