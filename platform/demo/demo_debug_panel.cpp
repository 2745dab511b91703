/*
 * Lays the panel out anew in each interface pass; a control takes the current value and returns
 * the new one, which the fields keep until the next pass.
 */
#include "platform/demo/demo_debug_panel.h"

#include "platform/core/engine.h"
#include "platform/widgets/immediate_gui.h"

namespace platform {

void DemoDebugPanel::onInterface() {
    int width = engine().input().screenWidth();
    // Starting 300 from the right edge with a width of 280 leaves a margin of 20.
    gui::beginGroup({static_cast<float>(width - 300), 110, 280, 230});
    gui::box({0, 0, 280, 230}, "Immediate mode");
    gui::label({12, 30, 256, 24}, "Quality");
    quality = gui::selectionGrid({12, 56, 256, 96}, quality, {"Low", "Medium", "High"});
    gui::label({12, 160, 256, 24},
               "Volume " + std::to_string(static_cast<int>(volume * 100)) + " %");
    volume = gui::horizontalSlider({12, 190, 256, 24}, volume, 0, 1);
    gui::endGroup();
}

REALM_DESCRIBE(DemoDebugPanel) {
    type.field("quality", &DemoDebugPanel::quality).field("volume", &DemoDebugPanel::volume);
}

}  // namespace platform
