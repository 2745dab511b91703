#include "campaign/panel_switch.h"

REALM_DESCRIBE(PanelSwitch) {
    type.field("panel", &PanelSwitch::panel).field("replaces", &PanelSwitch::replaces);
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

void PanelSwitch::onAfterFrame() {
    for (const platform::ObjectRef& other : replaces)
        if (other.get() && other.get()->activeSelf())
            platform::setActive(other, false);
}
