#pragma once

#include <map>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace battle {

class CharacterPlacement;

// A finger that presses a cell of the grid panel and drags paints the chosen troop on every
// cell it crosses, as the mouse paints the field on a desktop; a press that landed on another
// control paints nothing. Painting places on empty cells only: a drag never erases. Sits on
// the panel that holds the cells.
class GridPaint : public platform::Behaviour {
    REALM_BEHAVIOUR(GridPaint)
public:
    // A finger has dragged off the cell it pressed: its lift is the end of a drag, not a tap.
    bool dragging() const;
    void onFrame() override;

private:
    struct Stroke {
        bool begun = false;
        int first = -1;
        int last = -1;
        bool dragged = false;
    };
    // The cell of the panel under a screen point, or -1.
    int cellAt(platform::Vec2 point);
    void paint(CharacterPlacement& placement, int cell);
    std::map<int, Stroke> strokes_;  // by finger
};

}  // namespace battle
