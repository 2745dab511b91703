#include "platform/widgets/grid_layout.h"

#include <algorithm>
#include <cmath>

namespace platform {

REALM_DESCRIBE(GridLayout) {
    type.field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("paddingLeft", &GridLayout::paddingLeft)
        .field("paddingRight", &GridLayout::paddingRight)
        .field("paddingTop", &GridLayout::paddingTop)
        .field("paddingBottom", &GridLayout::paddingBottom)
        .field("startCorner", &GridLayout::startCorner)
        .field("startAxis", &GridLayout::startAxis)
        .field("childAlignment", &GridLayout::childAlignment)
        .field("constraint", &GridLayout::constraint)
        .field("constraintCount", &GridLayout::constraintCount);
}

namespace {

int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// How many cells of `cell` with `gap` between them fit in `length`; at least one.
int fitting(float length, float cell, float gap) {
    float step = cell + gap;
    if (step <= 0) {
        return 1;
    }
    // The small allowance keeps an exact fit from rounding down to one cell fewer.
    return std::max(1, static_cast<int>(std::floor((length + gap + 0.001f) / step)));
}

}  // namespace

std::vector<ScreenRect> GridLayout::cells(const ScreenRect& area, int count, float scale,
                                          bool fitArea) const {
    std::vector<ScreenRect> result;
    if (count <= 0) {
        return result;
    }
    // Work in canvas units measured from the top left, then turn into screen pixels.
    float width = area.width / scale, height = area.height / scale;
    float innerWidth = width - paddingLeft - paddingRight;
    float innerHeight = height - paddingTop - paddingBottom;
    int fixed = std::max(1, constraintCount);

    int columns = 1, rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = ceilDiv(count, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = ceilDiv(count, rows);
    } else {
        columns = fitting(innerWidth, cellSize.x, spacing.x);
        rows = fitting(innerHeight, cellSize.y, spacing.y);
    }

    // Cells run along the start axis `perLine` at a time; a flexible grid that runs out of room
    // keeps adding lines past the area rather than stacking cells on top of each other.
    int perLine = startAxis == GridAxis::Horizontal ? columns : rows;
    int lines = ceilDiv(count, perLine);
    int alongLine = std::min(perLine, count);
    int usedColumns = startAxis == GridAxis::Horizontal ? alongLine : lines;
    int usedRows = startAxis == GridAxis::Horizontal ? lines : alongLine;

    // Fitted cells are squares edge to edge across the width: on a small screen every unit
    // goes to the cells.
    Vec2 cell = cellSize, gap = spacing;
    if (fitArea) {
        gap = {};
        float side = std::max(0.0f, innerWidth / static_cast<float>(usedColumns));
        cell = {side, side};
    }
    float blockWidth = usedColumns * cell.x + (usedColumns - 1) * gap.x;
    float blockHeight = usedRows * cell.y + (usedRows - 1) * gap.y;
    float startX = paddingLeft + (innerWidth - blockWidth) * alignmentX(childAlignment);
    float startY = paddingTop + (innerHeight - blockHeight) * (1.0f - alignmentY(childAlignment));

    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    result.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int column = 0, row = 0;
        if (startAxis == GridAxis::Horizontal) {
            column = i % perLine;
            row = i / perLine;
        } else {
            column = i / perLine;
            row = i % perLine;
        }
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        float left = startX + column * (cell.x + gap.x);
        float top = startY + row * (cell.y + gap.y);
        result.push_back({area.x + left * scale, area.yMax() - (top + cell.y) * scale,
                          cell.x * scale, cell.y * scale});
    }
    return result;
}

}  // namespace platform
