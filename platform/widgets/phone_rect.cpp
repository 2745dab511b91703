/*
 * Decides whether a phone placement applies to the screen's orientation and computes its
 * rectangle. The rectangle comes from the same resolveRect that RectTransform uses, so both kinds
 * of placement follow the same anchor rules. A sliding panel also passes its RectTransform, whose
 * movement is added first.
 */
#include "platform/widgets/phone_rect.h"

#include "platform/widgets/rect_transform.h"

namespace platform {

REALM_DESCRIBE(PhoneRect) {
    type.field("orientation", &PhoneRect::orientation)
        .field("anchorMin", &PhoneRect::anchorMin)
        .field("anchorMax", &PhoneRect::anchorMax)
        .field("pivot", &PhoneRect::pivot)
        .field("anchoredPosition", &PhoneRect::anchoredPosition)
        .field("sizeDelta", &PhoneRect::sizeDelta)
        .field("fitCells", &PhoneRect::fitCells)
        .field("followsSlide", &PhoneRect::followsSlide)
        .field("restPosition", &PhoneRect::restPosition);
}

bool PhoneRect::appliesTo(bool portrait) const {
    switch (orientation) {
        case PhoneOrientation::Landscape:
            return !portrait;
        case PhoneOrientation::Portrait:
            return portrait;
        case PhoneOrientation::Any:
            break;
    }
    return true;
}

ScreenRect PhoneRect::resolve(const ScreenRect& parent, float scale,
                              const RectTransform* rect) const {
    Vec2 position = anchoredPosition;
    if (followsSlide && rect) {
        // The shift is in canvas units, before scaling: resting at x 0 and now at x 300, the phone
        // place moves 300 units too.
        position = position + (rect->anchoredPosition - restPosition);
    }
    return resolveRect(anchorMin, anchorMax, pivot, position, sizeDelta, parent, scale);
}

}  // namespace platform
