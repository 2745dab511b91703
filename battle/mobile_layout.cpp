#include "battle/mobile_layout.h"

#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(MobileLayout) {
    type.field("mobileOnly", &MobileLayout::mobileOnly);
}

void MobileLayout::onCreated() {
    bool mobile = engine().config().mobileLayout;
    for (const auto& ref : mobileOnly) {
        if (platform::Object* o = ref.get())
            o->setActive(mobile);
    }
}

}  // namespace battle
