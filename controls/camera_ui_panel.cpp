#include "controls/camera_ui_panel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/widgets/immediate_gui.h"
#include "platform/widgets/interface_frame.h"
#include "platform/widgets/widget_system.h"

namespace camera_panel {

namespace gui = platform::gui;

namespace {

constexpr float kPadding = 10;  // inside the box
constexpr float kGap = 6;       // between rows
constexpr float kMargin = 12;   // from the safe area's edges and from other panels

// A rectangle in points from the top left of the screen.
struct Area {
    float x, y, width, height;
    bool overlaps(const Area& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// The shown controls and panels of the scene's canvases, in points from the top left: the
// camera panel keeps clear of them. What covers nearly the whole screen (a fade, a backdrop)
// is not in the way.
std::vector<Area> canvasObstacles(platform::Engine& engine, float pixelsPerPoint, float width,
                                  float height) {
    std::vector<Area> found;
    auto* widgets = engine.system<platform::WidgetSystem>();
    if (!widgets)
        return found;
    const platform::InterfaceFrame& frame = widgets->refresh();
    for (const platform::InterfaceNode& node : frame.nodes) {
        if (!node.shown || node.canvas || !(node.image || node.label || node.control()))
            continue;
        Area a{node.screen.x / pixelsPerPoint,
               height - (node.screen.y + node.screen.height) / pixelsPerPoint,
               node.screen.width / pixelsPerPoint, node.screen.height / pixelsPerPoint};
        if (a.width * a.height > 0.8f * width * height || a.width <= 0 || a.height <= 0)
            continue;
        found.push_back(a);
    }
    return found;
}

}  // namespace

void Panel::text(std::string line, int column) {
    Row row{Kind::Text, column, std::move(line)};
    rows_.push_back(std::move(row));
}

void Panel::choice(const std::vector<std::string>& options, int* selected, int column) {
    Row row{Kind::Choice, column, {}};
    row.options = &options;
    row.selected = selected;
    rows_.push_back(std::move(row));
}

void Panel::slider(float* value, float minValue, float maxValue, int column) {
    Row row{Kind::Slider, column, {}};
    row.value = value;
    row.minValue = minValue;
    row.maxValue = maxValue;
    rows_.push_back(std::move(row));
}

void Panel::draw(platform::Engine& engine, Prefer prefer) {
    if (!gui::available())
        return;
    const platform::EngineConfig& config = engine.config();
    const float k = config.screenDensity > 0 ? config.screenDensity : 1.0f;
    const float screenWidth = static_cast<float>(engine.input().screenWidth()) / k;
    const float screenHeight = static_cast<float>(engine.input().screenHeight()) / k;
    const auto& safe = config.safeArea;
    const Area room{safe.left + kMargin, safe.top + kMargin,
                    screenWidth - safe.left - safe.right - 2 * kMargin,
                    screenHeight - safe.top - safe.bottom - 2 * kMargin};
    if (room.width <= 0 || room.height <= 0)
        return;
    gui::pushScale(k, kTextPoints);

    const bool twoColumns = room.width > room.height;
    const int columns = twoColumns ? 2 : 1;
    const float columnWidth =
        std::min(twoColumns ? 330.0f : 380.0f, (room.width - kPadding * 2 - kGap) / columns);
    // Each row's height at the column's width; a choice's options side by side when they fit.
    for (Row& row : rows_) {
        switch (row.kind) {
            case Kind::Text:
                row.height = gui::textHeight(row.text, columnWidth);
                break;
            case Kind::Choice: {
                float wanted = 0;
                for (const std::string& option : *row.options)
                    wanted += kFingerPoints + kGap + 8 + gui::textWidth(option) + kGap * 2;
                row.choiceColumns =
                    wanted <= columnWidth ? static_cast<int>(row.options->size()) : 1;
                size_t lines = (row.options->size() + static_cast<size_t>(row.choiceColumns) - 1) /
                               static_cast<size_t>(row.choiceColumns);
                // Each line a finger high, with a gap between the boxes.
                row.height = static_cast<float>(lines) * (kFingerPoints + kGap);
                break;
            }
            case Kind::Slider:
                row.height = kFingerPoints;
                break;
        }
    }
    float columnHeight[2] = {0, 0};
    for (const Row& row : rows_) {
        float& h = columnHeight[twoColumns ? std::clamp(row.column, 0, 1) : 0];
        h += (h > 0 ? kGap : 0) + row.height;
    }
    const float width =
        kPadding * 2 + columnWidth * static_cast<float>(columns) + (twoColumns ? kGap * 2 : 0);
    const float height = kPadding * 2 + std::max(columnHeight[0], columnHeight[1]);

    // The first free place in the order of preference: corners and edges of the safe area,
    // then further in, a step at a time, away from the canvases' controls.
    const std::vector<Area> obstacles = canvasObstacles(engine, k, screenWidth, screenHeight);
    auto freeAt = [&](float x, float y) {
        Area a{x - kMargin * 0.5f, y - kMargin * 0.5f, width + kMargin, height + kMargin};
        return std::none_of(obstacles.begin(), obstacles.end(),
                            [&](const Area& o) { return a.overlaps(o); });
    };
    const float left = room.x, right = room.x + room.width - width;
    const float centre = room.x + (room.width - width) * 0.5f;
    const float top = room.y, bottom = room.y + room.height - height;
    float x = prefer == Prefer::Top ? centre : left;
    float y = prefer == Prefer::Top ? top : bottom;
    bool placed = false;
    const float step = 4;
    const int steps = static_cast<int>(std::max(0.0f, bottom - top) / step);
    for (int i = 0; i <= steps && !placed; ++i) {
        const float along = static_cast<float>(i) * step;
        const float rowY = prefer == Prefer::Top ? top + along : bottom - along;
        for (float candidate : prefer == Prefer::Top ? std::vector<float>{centre, right, left}
                                                     : std::vector<float>{left, right, centre}) {
            if (freeAt(candidate, rowY)) {
                x = candidate;
                y = rowY;
                placed = true;
                break;
            }
        }
    }

    gui::beginGroup({x, y, width, height});
    gui::box({0, 0, width, height});
    float at[2] = {kPadding, kPadding};
    for (const Row& row : rows_) {
        const int column = twoColumns ? std::clamp(row.column, 0, 1) : 0;
        const float rowX = kPadding + static_cast<float>(column) * (columnWidth + kGap * 2);
        float& rowY = at[column];
        const gui::PixelRect rect{rowX, rowY, columnWidth, row.height};
        switch (row.kind) {
            case Kind::Text:
                gui::label(rect, row.text);
                break;
            case Kind::Choice:
                *row.selected =
                    gui::selectionGrid(rect, *row.selected, *row.options, row.choiceColumns);
                break;
            case Kind::Slider:
                *row.value = gui::horizontalSlider(rect, *row.value, row.minValue, row.maxValue);
                break;
        }
        rowY += row.height + kGap;
    }
    gui::endGroup();
    gui::popScale();
}

}  // namespace camera_panel
