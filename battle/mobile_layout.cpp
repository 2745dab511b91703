/*
 * Reads the mobileLayout setting once, at creation, and gives the two lists opposite states:
 * mobileOnly objects follow the setting, desktopOnly objects get its inverse, and references that
 * resolve to nothing are skipped.
 */
#include "battle/mobile_layout.h"

#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(MobileLayout) {
    type.field("mobileOnly", &MobileLayout::mobileOnly)
        .field("desktopOnly", &MobileLayout::desktopOnly);
}

void MobileLayout::onCreated() {
    bool mobile = engine().config().mobileLayout;
    for (const auto& ref : mobileOnly) {
        if (platform::Object* o = ref.get())
            o->setActive(mobile);
    }
    for (const auto& ref : desktopOnly) {
        if (platform::Object* o = ref.get())
            o->setActive(!mobile);
    }
}

}  // namespace battle
