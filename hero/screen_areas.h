#pragma once

#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

// Screen rectangles that belong to the interface, so touches there do not steer the hero.
namespace hero {

// Pixels: x from the left (or the right), y from the top (or the bottom).
struct ScreenArea {
    float x = 0, y = 0, width = 0, height = 0;
    static void describe(platform::RecordBuilder<ScreenArea>& r) {
        r.field("x", &ScreenArea::x)
            .field("y", &ScreenArea::y)
            .field("width", &ScreenArea::width)
            .field("height", &ScreenArea::height);
    }
};

// One flag of a list (a list of bool cannot hand out references to its items).
struct Flag {
    bool value = false;
};

// Whether the touch point (origin bottom left) lies in the rectangle, whose x is measured from
// the right edge when `fromRight` and whose y from the bottom edge when `fromBottom`. Left and
// top edges count, right and bottom edges do not. `scale` turns the area's pixels into this
// screen's (areas measured on a 1920-wide screen hold on a phone at screen width / 1920).
bool isTouchHovering(platform::Vec2 touch, const ScreenArea& area, bool fromRight, bool fromBottom,
                     platform::Vec2 screen, float scale = 1);
bool isTouchInGUI(platform::Vec2 touch, const std::vector<ScreenArea>& areas,
                  const std::vector<Flag>& fromRight, const std::vector<Flag>& fromBottom,
                  platform::Vec2 screen, float scale = 1);

}  // namespace hero

namespace platform {
template <>
struct FieldCodec<hero::Flag> {
    static std::string typeName() { return "flag"; }
    static void read(const nlohmann::json& v, hero::Flag& out, LoadContext& c) {
        FieldCodec<bool>::read(v, out.value, c);
    }
    static nlohmann::json write(const hero::Flag& v) { return v.value; }
};
}  // namespace platform
