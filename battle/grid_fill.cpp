#include "battle/grid_fill.h"

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/widgets/button.h"

namespace battle {

namespace {
std::set<int> occupiedCells(const CharacterPlacement& placement) {
    std::set<int> cells;
    for (const auto& ref : placement.placedUnits) {
        if (const platform::Object* unit = ref.get())
            cells.insert(placement.positionToGridIndex(unit->transform().position()));
    }
    return cells;
}
}  // namespace

REALM_DESCRIBE(GridFill) {
    type.field("text", &GridFill::text);
    type.operation("fill", &GridFill::fill);
}

std::set<int> GridFill::nextCells(const CharacterPlacement& placement) {
    const int n = placement.gridSize;
    std::set<int> taken = occupiedCells(placement), front, all;
    for (int cell = 0; cell < n * n; ++cell) {
        if (taken.count(cell) == 0)
            (cell < n ? front : all).insert(cell);
    }
    return front.empty() ? all : front;
}

std::string GridFill::reason(const CharacterPlacement& placement) {
    if (!placement.selectedTroopUnlocked())
        return "Choose a troop you have";
    if (nextCells(placement).empty())
        return "The grid is full";
    const Troop& troop = placement.troops[static_cast<size_t>(placement.selected)];
    if (troop.troopCosts > placement.coins)
        return "Too few coins for a " + troop.Name;
    return {};
}

void GridFill::fill() {
    CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    if (!placement || placement->battleStarted || !reason(*placement).empty())
        return;
    for (int cell : nextCells(*placement))
        placement->placeUnit(placement->gridIndexToPosition(cell), true);
}

void GridFill::onFrame() {
    platform::Label* label = text.get();
    const CharacterPlacement* placement = engine().findFirst<CharacterPlacement>();
    if (!label || !placement || placement->battleStarted)
        return;
    std::string why = reason(*placement);
    std::set<int> next = nextCells(*placement);
    bool front = !next.empty() && *next.begin() < placement->gridSize;
    if (!why.empty()) {
        label->text = why;
    } else {
        // The troop is named: the outline of the troop buttons may rest on another one.
        const Troop& troop = placement->troops[static_cast<size_t>(placement->selected)];
        label->text = (front ? "Front row: " : "Whole grid: ") + troop.Name;
    }
    if (auto* button = object().getComponent<platform::Button>())
        button->interactable = why.empty();
}

}  // namespace battle
