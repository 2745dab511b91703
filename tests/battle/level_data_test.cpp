/*
 * Writes level lists into temporary content folders, loads them through `loadLevelData` and checks
 * both the data and the messages left in the log. A good list must come back as data that is
 * shared by the readers of one engine. A short formation still loads, with a warning, while a
 * broken list gives no data and an error that names the file and the place. The broken texts are
 * also run through `platform::validateContent`, so the loader and the content check must agree on
 * the message. The folder has to be filled before the load, because the list is read from there.
 */
#include "battle/level_data.h"

#include <gtest/gtest.h>

#include "platform/core/content_checks.h"
#include "platform/core/log.h"
#include "support/temp_content.h"

using battle::loadLevelData;
using testing_support::TestContent;

namespace {

// A content folder with two battle scenes and one enemy template.
struct LevelContent : TestContent {
    // These scenes and this template are what a list may refer to. The cases below that name
    // `Dragon` or `Moon` fail because neither is created here.
    LevelContent() {
        scene("Green valley", nlohmann::json::array());
        scene("Stone ford", nlohmann::json::array());
        templ("Skeleton", {{"name", "Skeleton"}});
    }
    // `extra` holds the top-level fields that stand beside `levels`. It is taken by value, so
    // adding the list does not change the caller's object.
    void levels(const nlohmann::json& list, nlohmann::json extra = nlohmann::json::object()) {
        extra["levels"] = list;
        write("resources/Level data.json", extra.dump(2));
    }
};

}  // namespace

TEST(LevelData, LoadsByNameWithLabelsAndSharesOneCopyPerRun) {
    LevelContent content;
    // The unit counts match the squares of the grid sizes: 1, 0 and 4. A null entry counts towards
    // that number, so the third level is complete with two empty cells.
    content.levels({{{"gridSize", 1}, {"units", {"Skeleton"}}, {"scene", "Green valley"}},
                    {{"gridSize", 0}, {"units", nlohmann::json::array()}, {"scene", "Stone ford"}},
                    {{"gridSize", 2},
                     {"units", {"Skeleton", nullptr, nullptr, "Skeleton"}},
                     {"scene", "Stone ford"}}},
                   {{"spawnDelay", 0.5},
                    {"gridSize", 6},
                    {"tileColor", {0, 1, 0, 0.5}},
                    {"snappingKey", "LeftShift"}});
    auto engine = content.engine();
    auto data = loadLevelData(*engine);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->levelCount(), 3);
    // The label counts from 1 while the index counts from 0, so index 2 reads "Level 3".
    EXPECT_EQ(data->label(2), "Level 3 - Stone ford");
    EXPECT_EQ(data->label(0), "Level 1 - Green valley");
    EXPECT_FLOAT_EQ(data->spawnDelay, 0.5f);
    EXPECT_EQ(data->gridSize, 6);
    EXPECT_EQ(data->tileColor, (platform::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(data->snappingKey, "LeftShift");
    EXPECT_EQ(data->levels[2].units[3].name, "Skeleton");
    EXPECT_FALSE(data->levels[2].units[1]);

    // The mobile layout's change of `grid` is seen by every later reader of the same run.
    data->grid = true;
    // The second load on the same engine must return the changed object, not a fresh read of the
    // file. A new engine over the same folder starts again from the file, which does not set
    // `grid`.
    EXPECT_TRUE(loadLevelData(*engine)->grid);
    EXPECT_FALSE(loadLevelData(*content.engine())->grid);
}

// The index is x * gridSize + z, so z runs fastest: with a grid of 3, index 5 is x = 5 / 3 = 1 and
// z = 5 % 3 = 2. Formations in the list depend on this order.
TEST(LevelData, CellsWalkRowsThenColumns) {
    battle::EnemyArmyLevel level;
    level.gridSize = 3;
    auto cells = level.cells();
    ASSERT_EQ(cells.size(), 9u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(cells[static_cast<size_t>(k)].index, k);
        EXPECT_EQ(cells[static_cast<size_t>(k)].x, k / 3);
        EXPECT_EQ(cells[static_cast<size_t>(k)].z, k % 3);
    }
    EXPECT_TRUE(battle::EnemyArmyLevel{}.cells().empty());
}

TEST(LevelData, ShortFormationWarnsOnceAndLeavesTheMissingCellsEmpty) {
    LevelContent content;
    content.levels({{{"gridSize", 2},
                     {"units", {"Skeleton", "Skeleton", "Skeleton"}},
                     {"scene", "Green valley"}}});
    auto engine = content.engine();
    // The capture starts before the first load, so it sees both. The count of 1 below shows that
    // the second load does not warn again.
    platform::LogCapture log;
    auto data = loadLevelData(*engine);
    loadLevelData(*engine);
    ASSERT_TRUE(data);
    EXPECT_EQ(log.count("'units' holds 3 of the 4 entries"), 1) << log.text();
    EXPECT_TRUE(log.contains("Level data.json: levels[0]")) << log.text();
    EXPECT_TRUE(data->levels[0].unitAt(2));
    // Index 3 lies past the end of the three stored entries; `unitAt` has to answer with an empty
    // unit there.
    EXPECT_FALSE(data->levels[0].unitAt(3));
}

TEST(LevelData, BrokenListsAreErrorsThatNameTheFileAndThePlace) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
        const char* expected;
    };
    // The upper bound of 64 keeps a formation to 4096 cells. Squaring 2147483647 would not even
    // fit in an int.
    const Case cases[] = {
        {"missing", "", "Level data.json: cannot be opened"},
        {"not JSON", "{\"levels\": [", "Level data.json:1:"},
        {"unknown field", R"({"levels": [], "gridSize ": 3})", "field 'gridSize ': unknown field"},
        {"wrong type", R"({"levels": [], "spawnDelay": "soon"})", "field 'spawnDelay'"},
        {"missing template",
         R"({"levels": [{"gridSize": 1, "units": ["Dragon"], "scene": "Green valley"}]})",
         "field 'levels[0].units[0]': the template 'Dragon' cannot be used"},
        {"missing scene", R"({"levels": [{"gridSize": 0, "units": [], "scene": "Moon"}]})",
         "levels[0], field 'scene': no battle scene 'Moon'"},
        {"negative grid", R"({"levels": [{"gridSize": -2, "units": [], "scene": "Green valley"}]})",
         "levels[0], field 'gridSize': -2 is not from 0 to 64"},
        {"a grid too large to spawn",
         R"({"levels": [{"gridSize": 2147483647, "units": [], "scene": "Green valley"}]})",
         "levels[0], field 'gridSize': 2147483647 is not from 0 to 64"},
        {"negative coins",
         R"({"levels": [{"gridSize": 0, "units": [], "playerCoins": -5, "scene": "Green valley"}]})",
         "levels[0], field 'playerCoins': -5 is below 0"},
        {"a number past the double range", R"({"levels": [], "spawnDelay": 1e400})",
         "number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Folder, engine and log capture are made anew per case, so a message from one broken list
        // cannot satisfy the next.
        LevelContent content;
        if (!c.text.empty())
            content.write("resources/Level data.json", c.text);
        auto engine = content.engine();
        platform::LogCapture log;
        EXPECT_FALSE(loadLevelData(*engine));
        EXPECT_TRUE(log.contains(platform::LogLevel::Error, c.expected)) << log.text();
        EXPECT_TRUE(log.contains("cannot be used")) << log.text();

        // validate-content reports the same fault through the registered check (a missing
        // list only where a scene fights a battle).
        if (c.text.empty())
            content.scene("Green valley",
                          {{{"name", "Army"}, {"components", {{{"type", "EnemyArmy"}}}}}});
        auto errors = platform::validateContent(*engine);
        // The expected text may be only part of an error, and other errors may stand beside it, so
        // the list is searched for a substring.
        bool found = false;
        for (const auto& e : errors)
            found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.expected;
    }
}

TEST(LevelData, AFolderWithoutBattlesNeedsNoList) {
    // The plain base folder is used, with no `EnemyArmy` in its scene, so the absent list must not
    // count as an error.
    testing_support::TestContent content;
    content.scene("Menu", nlohmann::json::array());
    content.setScenes({"Menu"});
    auto engine = content.engine();
    EXPECT_TRUE(platform::validateContent(*engine).empty());
}
