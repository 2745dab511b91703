#pragma once

#include "platform/core/math.h"

namespace platform {

// A rectangle in screen pixels with the origin at the bottom left, as touch positions use it.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so two rectangles that share an edge never both hold a point on it.
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const ScreenRect& a, const ScreenRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// Where a block sits inside a larger one (text in a label, the cells of a grid).
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 at the left, 0.5 centred, 1 at the right.
float alignmentX(Alignment alignment);
// 0 at the bottom, 0.5 in the middle, 1 at the top.
float alignmentY(Alignment alignment);
// The bottom-left corner of a block of `size` placed inside `area`.
Vec2 alignBlock(const ScreenRect& area, Vec2 size, Alignment alignment);

}  // namespace platform
