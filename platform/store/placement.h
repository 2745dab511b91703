#pragma once

#include "platform/core/math.h"

namespace platform {

// Where a saved thing stands: position, rotation and scale, as a save file keeps them.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    friend bool operator==(const Placement&, const Placement&) = default;
};

}  // namespace platform
