/*
 * Asks both interface systems, the widgets first and the immediate-mode panels only if those miss.
 */
#include "controls/pointer_over_panel.h"

#include "platform/widgets/immediate_gui.h"
#include "platform/widgets/widget_system.h"

bool pointerOverPanel(platform::Engine& engine, platform::Vec2 point) {
    return platform::pointerOverInterface(engine, point) ||
           platform::gui::pointerOverPanel(point.x, point.y);
}
