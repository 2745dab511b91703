#pragma once

#include "platform/core/math.h"
#include "platform/render/mat4.h"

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

// A part's model matrix taken apart to place its corners and turn its normals in the world.
struct PartFrame {
    explicit PartFrame(const Mat4& model);
    Vec3 place(Vec3 p) const { return origin + axis[0] * p.x + axis[1] * p.y + axis[2] * p.z; }
    // Through the cofactor matrix, as in the Standard shader: true under any scale. Unit length.
    Vec3 turnNormal(Vec3 n) const {
        return (cofactor[0] * n.x + cofactor[1] * n.y + cofactor[2] * n.z).normalized();
    }

    Vec3 axis[3];
    Vec3 origin;
    Vec3 cofactor[3];
};

// A colour as the instanced path sends it: in bytes.
Color asInstanceColour(Color color);

// `base` (in bytes, see asInstanceColour) lit at a surface of unit normal `normal`, as the
// Standard shader lights a vertex; the alpha stays.
Color litAsStandard(Color base, Vec3 normal, const FaceLighting& lighting);

}  // namespace platform
