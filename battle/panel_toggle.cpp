/*
 * Exposes the three operations to the engine; Toggle inverts the object's own active flag, so its
 * result depends on the state it finds.
 */
#include "battle/panel_toggle.h"

namespace battle {

REALM_DESCRIBE(PanelToggle) {
    type.operation("Show", &PanelToggle::Show)
        .operation("Hide", &PanelToggle::Hide)
        .operation("Toggle", &PanelToggle::Toggle);
}

void PanelToggle::Show() {
    object().setActive(true);
}

void PanelToggle::Hide() {
    object().setActive(false);
}

void PanelToggle::Toggle() {
    object().setActive(!object().activeSelf());
}

}  // namespace battle
