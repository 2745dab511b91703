#pragma once

#include "platform/core/math.h"

namespace platform {
class Engine;
}

// Where the main camera shows a world point, in screen pixels (kept apart from physics headers).
platform::Vec2 screenPointOf(platform::Engine& engine, platform::Vec3 world);
