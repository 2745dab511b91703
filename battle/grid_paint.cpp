#include "battle/grid_paint.h"

#include <charconv>
#include <string>

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/widgets/widget_system.h"

namespace battle {

REALM_DESCRIBE(GridPaint) {}

bool GridPaint::dragging() const {
    for (const auto& [finger, stroke] : strokes_) {
        if (stroke.dragged)
            return true;
    }
    return false;
}

int GridPaint::cellAt(platform::Vec2 point) {
    auto* widgets = engine().system<platform::WidgetSystem>();
    if (!widgets)
        return -1;
    platform::InterfaceFrame& frame = widgets->refresh();
    int node = frame.controlFor(frame.hitTest(point));
    if (node < 0)
        return -1;
    const platform::Object* cell = frame.nodes[static_cast<size_t>(node)].object;
    if (!cell || cell->parent() != &object())
        return -1;
    const std::string& name = cell->name();
    int index = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

void GridPaint::paint(CharacterPlacement& placement, int cell) {
    platform::Object* panelCell = placement.gridCellAt(cell);
    platform::Object* icon = panelCell ? panelCell->child(0) : nullptr;
    if (icon && icon->activeSelf())
        return;
    placement.placeUnit(placement.gridIndexToPosition(cell), true);
}

void GridPaint::onFrame() {
    platform::Engine& e = engine();
    CharacterPlacement* placement = e.findFirst<CharacterPlacement>();
    const platform::Input& input = e.input();
    std::map<int, Stroke> kept;
    for (const platform::Touch& touch : input.everyTouch()) {
        // Only a press the interface gave to a cell of this panel paints.
        if (!input.touchClaimed(touch.fingerId) || !platform::touchFor(e, touch.fingerId, object()))
            continue;
        auto found = strokes_.find(touch.fingerId);
        Stroke stroke = found != strokes_.end() ? found->second : Stroke{};
        int cell = cellAt(touch.position);
        if (!stroke.begun) {
            stroke.begun = true;
            stroke.first = stroke.last = cell;
        } else if (cell >= 0 && cell != stroke.last && placement && !placement->battleStarted) {
            if (!stroke.dragged && stroke.first >= 0)
                paint(*placement, stroke.first);
            stroke.dragged = true;
            paint(*placement, cell);
            stroke.last = cell;
        }
        bool lifted = touch.phase == platform::TouchPhase::Ended ||
                      touch.phase == platform::TouchPhase::Canceled;
        if (!lifted)
            kept[touch.fingerId] = stroke;
    }
    strokes_ = std::move(kept);
}

}  // namespace battle
