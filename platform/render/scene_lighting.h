#pragma once

#include "platform/core/math.h"

namespace platform {

// The sun and the light that fills the shadows.
struct SceneLighting {
    Vec3 lightDirection = Quat::fromEuler(50, -30, 0) * Vec3{0, 0, 1};  // the way light travels
    Color lightColor{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    // Ambient light from above and from below; normals between them blend the two.
    Color ambientSky{0.46f, 0.50f, 0.58f, 1};
    Color ambientGround{0.30f, 0.28f, 0.26f, 1};
};

// What fills the screen behind the world.
struct Background {
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    // A gradient from the horizon up to the zenith instead of the flat clear colour.
    bool sky = false;
    Color skyHorizon{0.78f, 0.86f, 0.93f, 1};
    Color skyZenith{0.33f, 0.55f, 0.85f, 1};
    // Distance fog towards the horizon colour (or the clear colour); off when fogEnd <= 0.
    float fogStart = 0;
    float fogEnd = 0;
};

}  // namespace platform
