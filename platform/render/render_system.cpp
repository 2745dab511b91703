#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/pose_model.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/work_pool.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/directional_light.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

REALM_ENGINE_SYSTEM(RenderSystem);

RenderSystem::RenderSystem(Engine& engine) : EngineSystem(engine), mainCamera_(engine) {
    engine.worldToScreen = [this](Vec3 world) { return mainCamera_.worldToScreen(world); };
}

RenderSystem::~RenderSystem() {
    engine().worldToScreen = nullptr;
    for (MeshRenderer* m : meshRenderers_)
        m->registryIndex_ = SIZE_MAX;
}

void RenderSystem::attach(const std::shared_ptr<Renderer>& renderer, int width, int height) {
    renderer_ = renderer;
    setViewport(width, height);
}

void RenderSystem::setViewport(int width, int height) {
    width_ = width;
    height_ = height;
}

void RenderSystem::addDrawSource(DrawSource& source) {
    // A source is held once however often it is added, so it submits once per frame and one
    // removal is enough.
    if (std::find(drawSources_.begin(), drawSources_.end(), &source) == drawSources_.end())
        drawSources_.push_back(&source);
}

void RenderSystem::removeDrawSource(DrawSource& source) {
    std::erase(drawSources_, &source);
}

void RenderSystem::add(MeshRenderer& m) {
    // SIZE_MAX marks a component that is in no list, so a second add does nothing.
    if (m.registryIndex_ != SIZE_MAX)
        return;
    m.registryIndex_ = meshRenderers_.size();
    meshRenderers_.push_back(&m);
}

void RenderSystem::remove(MeshRenderer& m) {
    size_t i = m.registryIndex_;
    // The slot must hold this very component. An unlisted one has index SIZE_MAX and fails the
    // range check, so removing twice is harmless.
    if (i >= meshRenderers_.size() || meshRenderers_[i] != &m)
        return;
    // The last entry fills the gap: taking B out of A B C D leaves A D C, and D's index becomes 1.
    // The index of `m` is cleared last, because when `m` is itself the last entry the next line
    // writes it again.
    meshRenderers_[i] = meshRenderers_.back();
    meshRenderers_[i]->registryIndex_ = i;
    meshRenderers_.pop_back();
    m.registryIndex_ = SIZE_MAX;
}

void RenderSystem::drawPoseModels(Renderer& renderer, const CameraView& view) {
    // Pose parts are unit primitives scaled to their extent; the built-in cylinder and capsule
    // are two units tall.
    static constexpr const char* kShapeMeshes[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Cone"};
    static constexpr float kShapeHeight[] = {1, 1, 2, 2, 1};
    // A figure, mounted or not, fits in this sphere about its middle; one off screen is neither
    // posed nor drawn.
    static constexpr float kFigureHeight = 1.2f, kFigureRadius = 2.5f;
    ShaderId standard = renderer.shader("Standard");
    // Ids are resolved before the parallel part, since a first lookup may upload a mesh and change
    // the renderer's tables. The workers then only read this array.
    MeshId meshes[std::size(kShapeMeshes)];
    for (size_t i = 0; i < std::size(kShapeMeshes); ++i)
        meshes[i] = renderer.primitiveMesh(kShapeMeshes[i]);
    Frustum frustum(view.viewProjection());
    visiblePoses_.clear();
    for (PoseModel* pose : engine().findAll<PoseModel>()) {
        if (!pose->enabled())
            continue;
        const Transform& t = pose->transform();
        Vec3 scale = t.lossyScale();
        // Absolute values keep the sphere's radius positive for a mirrored figure. At size 2 the
        // sphere sits 2.4 above the origin with radius 5.
        float size = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (!frustum.intersectsSphere(t.position() + Vec3{0, kFigureHeight * size, 0},
                                      kFigureRadius * size))
            continue;
        visiblePoses_.push_back(pose);
    }
    // Each figure is posed on its own (its rig, its parts), so figures are posed side by side;
    // their parts are drawn in the figures' order, as from a plain loop.
    if (posedFigures_.size() < visiblePoses_.size())
        posedFigures_.resize(visiblePoses_.size());
    parallelFor(visiblePoses_.size(), 8, [&](size_t begin, size_t end) {
        // Kept by each thread from frame to frame, so posing allocates nothing.
        thread_local std::vector<PartTransform> parts;
        for (size_t i = begin; i < end; ++i) {
            visiblePoses_[i]->worldParts(parts);
            // Each index writes to its own slot, and the outer vector was grown beforehand, so the
            // threads share no output and no slot moves under them.
            std::vector<PosedPart>& posed = posedFigures_[i];
            posed.clear();
            for (const PartTransform& part : parts) {
                auto shape = static_cast<size_t>(part.shape);
                // A shape number beyond the tables is skipped, as it would read past both arrays.
                if (shape >= std::size(kShapeMeshes))
                    continue;
                Vec3 scale = part.scale;
                // A capsule part 3 units tall gets a scale of 1.5, because 1.5 times the mesh's 2
                // units is 3.
                scale.y /= kShapeHeight[shape];
                posed.push_back(
                    {meshes[shape], Mat4::trs(part.position, part.rotation, scale), part.colour});
            }
        }
    });
    // The count comes from visiblePoses_: posedFigures_ does not shrink, so its tail may still
    // hold figures of earlier frames. Drawing appends to one shared list and therefore stays on
    // this thread.
    for (size_t i = 0; i < visiblePoses_.size(); ++i) {
        for (const PosedPart& part : posedFigures_[i])
            renderer.draw(part.mesh, standard, part.model, part.colour);
    }
}

void RenderSystem::drawParticles(Renderer& renderer, const CameraView& view) {
    // Each particle is a quad turned to face the camera, blended by its colour's alpha.
    MeshId quad = renderer.primitiveMesh("Quad");
    ShaderId fade = renderer.shader("Unlit/UnlitAlphaWithFade");
    for (ParticleSystem* system : engine().findAll<ParticleSystem>()) {
        if (!system->enabled())
            continue;
        for (const Particle& p : system->particles()) {
            if (p.size <= 0)
                continue;
            // Taking over the camera's rotation keeps the quad parallel to the picture plane. The
            // quad is 1x1, so p.size is its width in world units.
            renderer.draw(quad, fade,
                          Mat4::trs(p.position, view.rotation, {p.size, p.size, p.size}), p.colour);
        }
    }
}

void RenderSystem::render() {
    std::shared_ptr<Renderer> renderer = renderer_.lock();
    if (!renderer) {
        engine().runInterfacePass();
        return;
    }
    Camera* camera = Camera::main(engine());
    CameraView view;
    Background background;
    if (camera) {
        view = camera->view();
        background.clearColor = camera->clearColor;
        background.sky = camera->sky;
        background.skyHorizon = camera->horizonColor;
        background.skyZenith = camera->zenithColor;
        background.fogStart = camera->fogStart;
        background.fogEnd = camera->fogEnd;
        // A camera that came back re-arms the warning, so each loss is logged once and not at
        // every frame.
        warnedNoCamera_ = false;
    } else if (!warnedNoCamera_) {
        warnedNoCamera_ = true;
        log::warning("the scene '" + engine().activeSceneName() +
                     "' has no active Camera tagged MainCamera, so only the interface is drawn; "
                     "add a Camera to an object tagged MainCamera");
    }
    // Set even without a camera, since the renderer takes the size of the area it clears from the
    // view.
    view.viewportWidth = static_cast<float>(width_);
    view.viewportHeight = static_cast<float>(height_);

    SceneLighting lighting;
    // The first enabled light found is used and the rest are ignored. With none, the default
    // SceneLighting applies.
    for (DirectionalLight* light : engine().findAll<DirectionalLight>()) {
        if (!light->enabled())
            continue;
        lighting = light->lighting();
        break;
    }

    renderer->setSettings(settings_);
    renderer->beginFrame(view, lighting, background);
    if (camera) {
        Mat4 model;
        for (MeshRenderer* m : meshRenderers_) {
            if (!m->isActiveAndEnabled())
                continue;
            MeshId mesh = m->meshId(*renderer);
            // An unknown mesh name resolves to 0; leaving here saves working out the world matrix.
            if (!mesh)
                continue;
            m->transform().worldMatrix(model.m);
            renderer->draw(mesh, m->shaderId(*renderer), model, m->color);
        }
        drawPoseModels(*renderer, view);
        drawParticles(*renderer, view);
        // A source may leave (or add another) while drawing; walk a copy.
        std::vector<DrawSource*> sources = drawSources_;
        for (DrawSource* source : sources)
            source->submitDraws(*renderer, view);
    }
    // The frame is closed without a camera too, which clears the window before the interface is
    // drawn on it.
    renderer->endFrame();
    engine().runInterfacePass();
}

}  // namespace platform
