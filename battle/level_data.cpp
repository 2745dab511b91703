#include "battle/level_data.h"

#include <filesystem>
#include <iterator>

#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/core/engine_system.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"

namespace battle {

using platform::RecordBuilder;

void EnemyArmyLevel::describe(RecordBuilder<EnemyArmyLevel>& r) {
    r.field("gridSize", &EnemyArmyLevel::gridSize)
        .field("units", &EnemyArmyLevel::units)
        .field("playerCoins", &EnemyArmyLevel::playerCoins)
        .field("scene", &EnemyArmyLevel::scene);
}

// The outer loop runs over x, so a cell's index is x * gridSize + z: in a formation of side 3,
// cell (1, 2) has index 5.
std::vector<EnemyArmyLevel::Cell> EnemyArmyLevel::cells() const {
    std::vector<Cell> out;
    if (gridSize <= 0)
        return out;
    out.reserve(static_cast<size_t>(gridSize) * static_cast<size_t>(gridSize));
    int k = 0;
    for (int x = 0; x < gridSize; ++x) {
        for (int z = 0; z < gridSize; ++z)
            out.push_back(Cell{x, z, k++});
    }
    return out;
}

const platform::TemplateRef& EnemyArmyLevel::unitAt(int index) const {
    // Static because the result is returned by reference and has to outlive the call.
    static const platform::TemplateRef empty;
    if (index < 0 || index >= static_cast<int>(units.size()))
        return empty;
    return units[static_cast<size_t>(index)];
}

void Troop::describe(RecordBuilder<Troop>& r) {
    r.field("deployableTroops", &Troop::deployableTroops)
        .field("troopCosts", &Troop::troopCosts)
        .field("buttonImage", &Troop::buttonImage)
        .field("unlocked", &Troop::unlocked)
        .field("Gold", &Troop::Gold)
        .field("Name", &Troop::Name)
        .field("Info", &Troop::Info)
        .field("Image", &Troop::Image)
        .field("button", &Troop::button);
}

void LevelData::describe(RecordBuilder<LevelData>& r) {
    r.field("levels", &LevelData::levels)
        .field("armyToEdit", &LevelData::armyToEdit)
        .field("customEnemyImages", &LevelData::customEnemyImages)
        .field("customImages", &LevelData::customImages)
        .field("spawnDelay", &LevelData::spawnDelay)
        .field("grid", &LevelData::grid)
        .field("buttonHighlight", &LevelData::buttonHighlight)
        .field("tileColor", &LevelData::tileColor)
        .field("invalidPosition", &LevelData::invalidPosition)
        .field("removeColor", &LevelData::removeColor)
        .field("eraseButtonColor", &LevelData::eraseButtonColor)
        .field("selectedPanelColor", &LevelData::selectedPanelColor)
        .field("borderColor", &LevelData::borderColor)
        .field("demoCharacterAlpha", &LevelData::demoCharacterAlpha)
        .field("buttonEffectTime", &LevelData::buttonEffectTime)
        .field("checkRange", &LevelData::checkRange)
        .field("rotationStep", &LevelData::rotationStep)
        .field("placeRange", &LevelData::placeRange)
        .field("gridSize", &LevelData::gridSize)
        .field("snappingKey", &LevelData::snappingKey)
        .field("spreadUnits", &LevelData::spreadUnits);
}

std::string LevelData::label(int index) const {
    // An index outside the list still gives a text, with no scene after the dash: -1 gives "Level
    // 0 - ".
    std::string scene =
        index >= 0 && index < levelCount() ? levels[static_cast<size_t>(index)].scene : "";
    return "Level " + std::to_string(index + 1) + " - " + scene;
}

// A formation or grid side beyond this is a typo: a battle scene holds nothing that large.
constexpr int kMaxGridSize = 64;

// Collects every fault instead of stopping at the first, so one run reports them all. The data is
// only read; the caller decides what an error means for it. A null `warnings` skips the comparison
// of unit counts with formation sizes.
std::vector<std::string> levelDataFaults(platform::Engine& engine, const LevelData& data,
                                         std::vector<std::string>* warnings) {
    std::vector<std::string> errors;
    auto& content = engine.content();
    std::string file = content.displayPath(content.resourcePath(kLevelDataName));
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const auto& level = data.levels[i];
        std::string place = file + ": levels[" + std::to_string(i) + "]";
        if (level.gridSize < 0 || level.gridSize > kMaxGridSize) {
            errors.push_back(place + ", field 'gridSize': " + std::to_string(level.gridSize) +
                             " is not from 0 to " + std::to_string(kMaxGridSize) +
                             "; give the side length of the formation");
        }
        if (level.playerCoins < 0) {
            errors.push_back(place + ", field 'playerCoins': " + std::to_string(level.playerCoins) +
                             " is below 0; give the coins of the battle, 0 or more");
        }
        // The order of the tests matters: the disk is asked only about a name that is neither
        // empty nor rejected by `isPlainName`.
        if (level.scene.empty() || !platform::ContentLibrary::isPlainName(level.scene) ||
            !std::filesystem::exists(content.scenePath(level.scene))) {
            errors.push_back(place + ", field 'scene': no battle scene '" + level.scene +
                             "' (looked for " +
                             content.displayPath(content.scenePath(level.scene)) + ")");
        }
        if (!warnings)
            continue;
        // A level with a bad gridSize still gets here, as the error above does not end its turn.
        // The factors are widened before multiplying because a side of 50000 would give 2500000000
        // cells, more than a 32-bit int holds. A side of 0 or less wants no entries.
        size_t wanted = level.gridSize > 0 ? static_cast<size_t>(level.gridSize) *
                                                 static_cast<size_t>(level.gridSize)
                                           : 0;
        std::string side = std::to_string(level.gridSize);
        // With gridSize 3 and 7 units, 7 of the 9 entries are there, and `unitAt` answers the last
        // two cells with its empty reference.
        if (level.units.size() < wanted) {
            warnings->push_back(
                place + " ('" + level.scene + "'): 'units' holds " +
                std::to_string(level.units.size()) + " of the " + std::to_string(wanted) +
                " entries of a " + side + " x " + side +
                " formation; the missing cells stay empty (add null entries to silence this)");
        } else if (level.units.size() > wanted) {
            warnings->push_back(
                place + " ('" + level.scene + "'): 'units' holds " +
                std::to_string(level.units.size()) + " entries, more than the " +
                std::to_string(wanted) +
                " cells of its formation; the extra entries are never spawned (raise 'gridSize' or "
                "remove them)");
        }
    }
    // This is the side of the player's placement grid, held to the same limits as a formation's
    // side.
    if (data.gridSize < 0 || data.gridSize > kMaxGridSize) {
        errors.push_back(file + ", field 'gridSize': " + std::to_string(data.gridSize) +
                         " is not from 0 to " + std::to_string(kMaxGridSize) +
                         "; give the side length of the player's grid");
    }
    return errors;
}

namespace {

// Keeps the level list of one engine, so that every behaviour shares the same copy (the
// placement behaviour's change of `grid` on the mobile layout lasts for the run).
class LevelDataLibrary : public platform::EngineSystem {
public:
    using EngineSystem::EngineSystem;
    std::shared_ptr<LevelData> get() {
        if (!tried_) {
            // Set before the load, so a list that is missing or faulty is tried and reported once;
            // later calls return the null without logging again.
            tried_ = true;
            data_ = engine().resources().load<LevelData>(kLevelDataName);
            if (data_) {
                std::vector<std::string> warnings;
                auto errors = levelDataFaults(engine(), *data_, &warnings);
                for (const auto& w : warnings)
                    platform::log::warning(w);
                for (const auto& e : errors)
                    platform::log::error(e);
                if (!errors.empty()) {
                    platform::log::error(
                        std::string("the resource '") + kLevelDataName +
                        "' cannot be used, so no battle is set up; fix the file above (check it "
                        "with `realm validate-content`)");
                    // Dropped only after every fault is logged. One bad level therefore takes the
                    // whole list with it, and no behaviour sees a partly valid one.
                    data_.reset();
                }
            }
        }
        return data_;
    }

private:
    bool tried_ = false;
    std::shared_ptr<LevelData> data_;
};

REALM_ENGINE_SYSTEM(LevelDataLibrary);

// Whether any scene of the content folder fights a battle, and so needs the level list.
bool hasBattleScenes(platform::Engine& engine) {
    std::error_code ec;
    auto folder = engine.content().root() / "scenes";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json")
            continue;
        // A scene that cannot be read is reported by the scene check; here it fights no battle.
        platform::FileReadFailure failure;
        std::string text =
            platform::readPlainFile(entry.path(), platform::kMaxContentFileBytes, failure)
                .value_or(std::string());
        if (text.find("\"CharacterPlacement\"") != std::string::npos ||
            text.find("\"EnemyArmy\"") != std::string::npos)
            return true;
    }
    return false;
}

// Nothing reads this constant; it exists so that its initializer registers the check.
[[maybe_unused]] const bool levelDataChecked =
    platform::registerContentCheck(kLevelDataName, [](platform::Engine& engine) {
        // A content folder without battles (a tool's or a test's) needs no level list; one
        // that has the file is checked whatever it holds.
        if (!std::filesystem::exists(engine.content().resourcePath(kLevelDataName)) &&
            !hasBattleScenes(engine))
            return std::vector<std::string>{};
        // Faults in the file itself come first, and the levels are examined only when there are
        // none. The list is loaded straight from the resources rather than through
        // LevelDataLibrary, so the check does not use up that system's single try.
        auto errors = engine.resources().check<LevelData>(kLevelDataName);
        if (errors.empty()) {
            if (auto data = engine.resources().load<LevelData>(kLevelDataName))
                errors = levelDataFaults(engine, *data, nullptr);
        }
        return errors;
    });

}  // namespace

std::shared_ptr<LevelData> loadLevelData(platform::Engine& engine) {
    auto* library = engine.system<LevelDataLibrary>();
    return library ? library->get() : nullptr;
}

}  // namespace battle
