#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/widgets/screen_rect.h"

namespace platform {

class RectTransform;

enum class PhoneOrientation { Any, Landscape, Portrait };

// The place a widget takes on a phone instead of its RectTransform's: it applies while its
// canvas is held at its minimum point size (the screen is too small in points for the desktop
// layout) and the screen's orientation matches. An object may carry one for each orientation.
class PhoneRect : public Behaviour {
    REALM_BEHAVIOUR(PhoneRect)
public:
    PhoneOrientation orientation = PhoneOrientation::Any;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    // A grid on the object shares its rectangle's width out among square cells, edge to edge,
    // so that they grow with the room the phone layout gives them.
    bool fitCells = false;
    // For a panel that slides in and out by moving its RectTransform: the phone place moves by
    // as much as the RectTransform has moved from `restPosition` (its shown position).
    bool followsSlide = false;
    Vec2 restPosition{};

    bool appliesTo(bool portrait) const;
    // `rect` is the object's own RectTransform, if any (a sliding panel's).
    ScreenRect resolve(const ScreenRect& parent, float scale,
                       const RectTransform* rect = nullptr) const;
};

}  // namespace platform
