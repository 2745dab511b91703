#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/scene_lighting.h"

namespace platform {

// The sun: light travels along its object's forward (+Z). The first active one lights the
// scene; without one the renderer's default sun is used.
class DirectionalLight : public Behaviour {
    REALM_BEHAVIOUR(DirectionalLight)
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1;
    Color ambientSky{0.46f, 0.50f, 0.58f, 1};
    Color ambientGround{0.30f, 0.28f, 0.26f, 1};

    SceneLighting lighting() const;
};

}  // namespace platform
