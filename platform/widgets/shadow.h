#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {

// Draws its object's text (and image) once more behind it, offset, in the effect colour.
class Shadow : public Behaviour {
    REALM_BEHAVIOUR(Shadow)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units; y up, so the default falls right and down

    Vec2 offset(float scale) const { return effectDistance * scale; }
};

}  // namespace platform
