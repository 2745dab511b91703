#pragma once

// A content folder with the game's own templates and a field of `perSide` troops against as
// many enemies, lined up 40 units apart, as a battle stands when it starts: shared by the
// battle benchmarks and the tests that hold a battle's course fixed.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/engine.h"
#include "tests/support/temp_content.h"

namespace testing_support {

class BattleField {
public:
    explicit BattleField(int perSide) {
        namespace fs = std::filesystem;
        fs::path source = platform::EngineConfig::defaultContentFolder();
        for (const char* folder : {"templates", "animations", "sounds", "resources", "sprites"}) {
            std::error_code ec;
            if (fs::exists(source / folder))
                fs::copy(source / folder, folder_.path() / folder, fs::copy_options::recursive, ec);
        }
        const char* player[] = {"Footman", "Spearman", "Archer",
                                "Cavalry", "Footman",  "Fire wizard"};
        const char* enemy[] = {"Orc warrior",  "Skeleton",      "North archer",
                               "Orc spearman", "North footman", "Elf mage"};
        float side = 200;
        nlohmann::json objects = nlohmann::json::array();
        objects.push_back(
            {{"name", "Ground"},
             {"tag", "Battle ground"},
             {"components",
              {{{"type", "MeshCollider"}, {"primitive", "plane"}, {"size", {side, 1, side}}},
               {{"type", "NavWalkable"}, {"size", {side, 0, side}}}}}});
        objects.push_back(
            {{"name", "Walk area"},
             {"components", {{{"type", "WalkArea"}, {"area", {side - 10, 20, side - 10}}}}}});
        // The war record and the losses that every battle scene keeps, told of each fall.
        objects.push_back({{"name", "Statistics"}, {"components", {{{"type", "InfoTabS"}}}}});
        objects.push_back({{"name", "Army losses"}, {"components", {{{"type", "ArmyLosses"}}}}});
        int columns = std::max(10, perSide / 25);
        for (int i = 0; i < perSide; ++i) {
            float x = 20 + 1.6f * static_cast<float>(i / columns),
                  z = 1.6f * static_cast<float>(i % columns) - 0.8f * columns;
            objects.push_back({{"name", "P" + std::to_string(i)},
                               {"template", player[i % 6]},
                               {"position", {x, 0, z}}});
            objects.push_back({{"name", "E" + std::to_string(i)},
                               {"template", enemy[i % 6]},
                               {"position", {-x, 0, z}},
                               {"rotation", {0, 90, 0}}});
        }
        folder_.write("scenes/Bench field.json", nlohmann::json{{"objects", objects}}.dump());
        folder_.write("build.json", R"({"scenes": ["Bench field"]})");
    }

    // The field loaded and its first frame run (every unit started).
    std::unique_ptr<platform::Engine> engine(uint64_t seed = 1) const {
        platform::EngineConfig config;
        config.contentFolder = folder_.path();
        config.dataFolder = folder_.path() / "data";
        config.storeInMemory = true;
        config.seed = seed;
        auto e = std::make_unique<platform::Engine>(config);
        e->loadScene("Bench field");
        e->step(0.02f);
        return e;
    }

private:
    TempFolder folder_;
};

}  // namespace testing_support
