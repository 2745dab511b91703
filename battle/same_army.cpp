#include "battle/same_army.h"

#include <optional>
#include <vector>

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_files.h"
#include "platform/widgets/button.h"

namespace battle {

namespace {
constexpr std::string_view kGridSizeTag = "gridSize";
constexpr std::string_view kReady = "Same army as last time";
constexpr std::string_view kNoArmy = "No last army yet";

int placedCost(const CharacterPlacement& placement) {
    int cost = 0;
    for (const auto& ref : placement.placedUnits) {
        int kind = placement.unitIndex(ref.get());
        if (ref.get() && kind >= 0 && kind < static_cast<int>(placement.troops.size()))
            cost += placement.troops[static_cast<size_t>(kind)].troopCosts;
    }
    return cost;
}
}  // namespace

REALM_DESCRIBE(SameArmy) {
    type.field("text", &SameArmy::text);
    type.operation("placeAgain", &SameArmy::placeAgain);
}

std::string SameArmy::fileFor(std::string_view scene) {
    return "Last army - " + std::string(scene) + ".txt";
}

void SameArmy::remember(CharacterPlacement& placement) {
    platform::Engine& e = placement.engine();
    const int cells = placement.gridSize * placement.gridSize;
    std::map<std::string, int, std::less<>> ints;
    for (const auto& ref : placement.placedUnits) {
        const platform::Object* unit = ref.get();
        if (!unit || !placement.placementGrid().contains(unit->transform().position()))
            continue;
        int cell = placement.positionToGridIndex(unit->transform().position());
        if (cell >= 0 && cell < cells)
            ints[std::to_string(cell)] = placement.unitIndex(unit);
    }
    if (ints.empty())
        return;  // an army placed off the grid has no formation to repeat; the last one stays
    ints[std::string(kGridSizeTag)] = placement.gridSize;
    e.saveFiles().replaceAll(fileFor(e.activeSceneName()), ints, {});
}

std::map<int, int> SameArmy::formation(platform::Engine& engine,
                                       const CharacterPlacement& placement) {
    std::map<int, int> cells;
    auto& files = engine.saveFiles();
    const std::string file = fileFor(engine.activeSceneName());
    if (!files.exists(file))
        return cells;
    std::optional<int> size = files.findInt(file, kGridSizeTag);
    if (!size || *size != placement.gridSize) {
        files.setAside(file, "it keeps no formation for this battle's grid of " +
                                 std::to_string(placement.gridSize) + " x " +
                                 std::to_string(placement.gridSize) +
                                 " (\"gridSize\" is missing or another); the next battle started "
                                 "here keeps a new one");
        return cells;
    }
    const int troopCount = static_cast<int>(placement.troops.size());
    for (int cell = 0; cell < *size * *size; ++cell) {
        std::optional<int> troop = files.findInt(file, std::to_string(cell));
        if (!troop)
            continue;
        if (*troop < 0 || *troop >= troopCount) {
            files.setAside(file, "cell " + std::to_string(cell) + " holds troop " +
                                     std::to_string(*troop) + ", and this battle has troops 0 to " +
                                     std::to_string(troopCount - 1) +
                                     "; the next battle started here keeps a new formation");
            return {};
        }
        cells[cell] = *troop;
    }
    return cells;
}

std::string SameArmy::reason() const {
    const CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    if (!placement)
        return "No battle here";
    return reasonFor(*placement, formation(engine(), *placement));
}

std::string SameArmy::reasonFor(const CharacterPlacement& placement,
                                const std::map<int, int>& cells) {
    if (cells.empty())
        return std::string(kNoArmy);
    int cost = 0;
    for (const auto& [cell, troop] : cells) {
        const Troop& kind = placement.troops[static_cast<size_t>(troop)];
        if (kind.unlocked != 1)
            return kind.Name + " is locked";
        cost += kind.troopCosts;
    }
    if (cost > placement.coins + placedCost(placement))
        return "Too few coins: " + std::to_string(cost) + " needed";
    return {};
}

void SameArmy::placeAgain() {
    CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    if (!placement || placement->battleStarted)
        return;
    std::map<int, int> cells = formation(engine(), *placement);
    if (cells.empty())
        return;  // the control says that no army is kept yet
    // The last army takes the place of what is on the grid now, so its coins come back first.
    for (const auto& ref : std::vector<platform::ObjectRef>(placement->placedUnits)) {
        if (platform::Object* unit = ref.get())
            placement->eraseUnit(unit->transform().position(), true, false);
    }
    placement->placedUnits.clear();
    const int chosen = placement->selected;
    for (const auto& [cell, troop] : cells) {
        placement->selected = troop;
        placement->placeUnit(placement->gridIndexToPosition(cell), true);
    }
    placement->selected = chosen;
    if (placement->placedUnits.size() < cells.size())
        platform::log::info("the last army of '" + engine().activeSceneName() + "' placed " +
                            std::to_string(placement->placedUnits.size()) + " of its " +
                            std::to_string(cells.size()) + " troops: " + reason() +
                            "; unlock troops in the armory or heal the army for more coins");
}

void SameArmy::onFrame() {
    platform::Label* label = text.get();
    const CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    if (!label || !placement || placement->battleStarted)
        return;
    std::map<int, int> cells = formation(engine(), *placement);
    std::string why = reasonFor(*placement, cells);
    label->text = why.empty() ? std::string(kReady) : why;
    if (auto* button = object().getComponent<platform::Button>())
        button->interactable = !cells.empty();
}

}  // namespace battle
