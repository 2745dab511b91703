/*
 * Packs the light's settings into a plain SceneLighting value and registers its fields.
 */
#include "platform/render/directional_light.h"

namespace platform {

SceneLighting DirectionalLight::lighting() const {
    SceneLighting l;
    // The way the light travels, not the way to the sun, read from the transform on each call.
    l.lightDirection = transform().forward();
    l.lightColor = color;
    l.intensity = intensity;
    l.ambientSky = ambientSky;
    l.ambientGround = ambientGround;
    return l;
}

REALM_DESCRIBE(DirectionalLight) {
    type.field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("ambientSky", &DirectionalLight::ambientSky)
        .field("ambientGround", &DirectionalLight::ambientGround);
}

}  // namespace platform
