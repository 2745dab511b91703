#include "platform/widgets/quit_control.h"

#include "platform/core/engine.h"
#include "platform/widgets/phone_rect.h"
#include "platform/widgets/rect_transform.h"

namespace platform {

REALM_DESCRIBE(QuitControl) {
    type.field("partner", &QuitControl::partner);
}

namespace {
// Side by side: the same height in the row; a column is left as it is.
void centreBeside(Vec2& partner, const Vec2& quit) {
    if (partner.y == quit.y)
        partner.x = (partner.x + quit.x) / 2;
}
}  // namespace

void QuitControl::onCreated() {
    if (engine().config().canQuit)
        return;
    if (Object* other = partner.get()) {
        auto* rect = other->getComponent<RectTransform>();
        auto* own = object().getComponent<RectTransform>();
        if (rect && own)
            centreBeside(rect->anchoredPosition, own->anchoredPosition);
        for (PhoneRect* phone : other->getComponents<PhoneRect>()) {
            for (PhoneRect* mine : object().getComponents<PhoneRect>()) {
                if (mine->orientation == phone->orientation)
                    centreBeside(phone->anchoredPosition, mine->anchoredPosition);
            }
        }
    }
    object().setActive(false);
}

}  // namespace platform
