#pragma once

#include <set>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

namespace battle {

class CharacterPlacement;

// Fills the empty cells of the front row with the chosen troop, and once the front row is full
// the rest of the grid, as far as the budget goes. The control's words say which it fills next,
// or why it cannot.
class GridFill : public platform::Behaviour {
    REALM_BEHAVIOUR(GridFill)
public:
    platform::Ref<platform::Label> text;

    // The cells a tap fills now (front row first), in order; empty when none is free.
    static std::set<int> nextCells(const CharacterPlacement& placement);
    // Why a tap places nothing now; empty when it places at least one troop.
    static std::string reason(const CharacterPlacement& placement);

    void fill();
    void onFrame() override;
};

}  // namespace battle
