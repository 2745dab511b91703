/*
 * Keeps a component in the render system's list while it is enabled, and turns its mesh and shader
 * names into ids of a given renderer. The ids are cached beside the names and the renderer they
 * came from, so an unchanged name costs one string comparison.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/engine.h"
#include "platform/render/render_system.h"

namespace platform {

void MeshRenderer::onEnabled() {
    if (RenderSystem* system = engine().system<RenderSystem>())
        system->add(*this);
}

void MeshRenderer::onDisabled() {
    if (RenderSystem* system = engine().system<RenderSystem>())
        system->remove(*this);
}

MeshId MeshRenderer::meshId(Renderer& renderer) {
    // Ids are indices into one renderer's own tables, so a different renderer makes both cached
    // ids stale, the shader's too.
    if (resolvedWith_ != &renderer) {
        resolvedWith_ = &renderer;
        meshResolved_ = shaderResolved_ = false;
    }
    if (!meshResolved_ || resolvedMesh_ != mesh) {
        meshId_ = renderer.primitiveMesh(mesh);
        resolvedMesh_ = mesh;
        meshResolved_ = true;
    }
    return meshId_;
}

ShaderId MeshRenderer::shaderId(Renderer& renderer) {
    if (resolvedWith_ != &renderer) {
        resolvedWith_ = &renderer;
        meshResolved_ = shaderResolved_ = false;
    }
    if (!shaderResolved_ || resolvedShader_ != shader) {
        shaderId_ = renderer.shader(shader);
        resolvedShader_ = shader;
        shaderResolved_ = true;
    }
    return shaderId_;
}

REALM_DESCRIBE(MeshRenderer) {
    type.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("shader", &MeshRenderer::shader);
}

}  // namespace platform
