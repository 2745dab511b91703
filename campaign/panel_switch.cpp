#include "campaign/panel_switch.h"

#include <algorithm>

REALM_DESCRIBE(PanelSwitch) {
    type.field("panel", &PanelSwitch::panel)
        .field("replaces", &PanelSwitch::replaces)
        .field("restores", &PanelSwitch::restores);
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
    for (const platform::ObjectRef& other : replaces) {
        if (!other.get() || !other.get()->activeSelf())
            continue;
        platform::setActive(other, false);
        if (restores && std::find(hidden_.begin(), hidden_.end(), other) == hidden_.end())
            hidden_.push_back(other);
    }
}

void PanelSwitch::onDisabled() {
    for (const platform::ObjectRef& other : hidden_)
        platform::setActive(other, true);
    hidden_.clear();
}
