#include "platform/render/lit_vertex.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float asByte(float c) {
    return std::round(clamp01(c) * 255.0f) / 255.0f;
}

}  // namespace

PartFrame::PartFrame(const Mat4& model)
    : axis{{model.at(0, 0), model.at(1, 0), model.at(2, 0)},
           {model.at(0, 1), model.at(1, 1), model.at(2, 1)},
           {model.at(0, 2), model.at(1, 2), model.at(2, 2)}},
      origin(model.translationPart()),
      cofactor{cross(axis[1], axis[2]), cross(axis[2], axis[0]), cross(axis[0], axis[1])} {}

Color asInstanceColour(Color color) {
    return {asByte(color.r), asByte(color.g), asByte(color.b), asByte(color.a)};
}

Color litAsStandard(Color base, Vec3 normal, const FaceLighting& lighting) {
    float diffuse = std::max(dot(normal, lighting.toLight), 0.0f);
    float up = normal.y * 0.5f + 0.5f;
    auto lit = [&](float b, float ground, float sky, float light) {
        return b * (ground + (sky - ground) * up + light * diffuse);
    };
    return {lit(base.r, lighting.ambientGround.r, lighting.ambientSky.r, lighting.light.r),
            lit(base.g, lighting.ambientGround.g, lighting.ambientSky.g, lighting.light.g),
            lit(base.b, lighting.ambientGround.b, lighting.ambientSky.b, lighting.light.b), base.a};
}

}  // namespace platform
