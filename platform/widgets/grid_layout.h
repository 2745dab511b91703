#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"

namespace platform {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };  // which way the first cells run from the corner
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the active children of its object in cells, in sibling order, overriding their own
// anchoring. Sizes are canvas units.
class GridLayout : public Behaviour {
    REALM_BEHAVIOUR(GridLayout)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    Alignment childAlignment = Alignment::UpperLeft;  // where the block of cells sits
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows when fixed

    // The pixel rectangles of `count` children inside `area` at `scale` pixels per unit. With
    // `fitArea` the cells are squares that share the area's width out, less padding, edge to
    // edge, instead of taking `cellSize` and `spacing`.
    std::vector<ScreenRect> cells(const ScreenRect& area, int count, float scale,
                                  bool fitArea = false) const;
};

}  // namespace platform
