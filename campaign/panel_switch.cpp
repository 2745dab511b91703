/*
 * Show and Hide look up their target anew on each call, so a panel reference that yields no object
 * falls back to the component's own object.
 */
#include "campaign/panel_switch.h"

REALM_DESCRIBE(PanelSwitch) {
    type.field("panel", &PanelSwitch::panel);
    type.operation("Show", &PanelSwitch::Show).operation("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() {
    platform::Object* o = panel.get() ? panel.get() : &object();
    o->setActive(true);
}

void PanelSwitch::Hide() {
    platform::Object* o = panel.get() ? panel.get() : &object();
    o->setActive(false);
}
