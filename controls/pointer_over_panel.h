#pragma once

#include "platform/core/math.h"

namespace platform {
class Engine;
}

// Whether the point is on a shown widget or on a panel of the immediate-mode interface, so a
// press there belongs to the interface and not to the ground.
bool pointerOverPanel(platform::Engine& engine, platform::Vec2 point);
