#pragma once

#include "platform/core/math.h"

namespace platform {

// A vertex already in the world and already lit: the software renderer's vertex stage then only
// projects it.
struct LitVertex {
    Vec3 position;
    Color color;
};

// The sun and the ambient light as the Standard shader applies them.
struct FaceLighting {
    Vec3 toLight;  // unit
    Color light;   // colour times intensity
    Color ambientSky, ambientGround;
};

// A colour as the instanced path sends it: in bytes.
Color asInstanceColour(Color color);

// `base` (in bytes, see asInstanceColour) lit at a surface of unit normal `normal`, as the
// Standard shader lights a vertex; the alpha stays.
Color litAsStandard(Color base, Vec3 normal, const FaceLighting& lighting);

}  // namespace platform
