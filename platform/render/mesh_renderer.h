#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace platform {

// Draws a primitive mesh at its object's world transform while it is enabled and the object is
// active. Game code may change every field at any time.
class MeshRenderer : public Behaviour {
    REALM_BEHAVIOUR(MeshRenderer)
public:
    // "Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane" or "Quad".
    std::string mesh = "Cube";
    Color color{1, 1, 1, 1};
    // "Standard", "Unlit/Color", "Unlit/UnlitAlphaWithFade" or "Ground/Grid".
    std::string shader = "Standard";

    void onEnabled() override;
    void onDisabled() override;

    // The mesh and shader ids in `renderer`, looked up again only when the names change.
    MeshId meshId(Renderer& renderer);
    ShaderId shaderId(Renderer& renderer);

private:
    friend class RenderSystem;
    std::string resolvedMesh_, resolvedShader_;
    MeshId meshId_ = 0;
    ShaderId shaderId_ = 0;
    bool meshResolved_ = false, shaderResolved_ = false;
    Renderer* resolvedWith_ = nullptr;
    size_t registryIndex_ = SIZE_MAX;
};

}  // namespace platform
