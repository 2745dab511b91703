#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/pose_rig.h"
#include "platform/core/engine_system.h"
#include "platform/render/main_camera_projection.h"
#include "platform/render/renderer.h"

namespace platform {

class Camera;
class ImGuiLayer;
class MeshRenderer;
class PoseModel;

// Anything that draws meshes of its own each frame (particles, effects): registered with the
// render system, asked for its draws between the scene's mesh renderers and the interface.
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void submitDraws(Renderer& renderer, const CameraView& camera) = 0;
};

// Draws every enabled MeshRenderer, PoseModel figure and ParticleSystem on an active object
// through the main camera, then the draw sources, then runs the interface pass. It draws only once
// a window has attached a renderer (headless engines skip rendering altogether); the camera maths
// and the world-to-screen hook work either way.
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;

    // Late in every hook: rendering goes after everything else has moved.
    int order() const override { return 1000; }
    void render() override;

    // The window's renderer and its drawable size; null detaches. Only a weak hold: once the
    // window's renderer is gone the system draws nothing.
    void attach(const std::shared_ptr<Renderer>& renderer, int width, int height);
    void setViewport(int width, int height);
    Renderer* renderer() const { return renderer_.lock().get(); }
    // The window's interface layer (fonts, textures, draw lists); null headless.
    void attachInterface(const std::shared_ptr<ImGuiLayer>& layer) { interface_ = layer; }
    ImGuiLayer* interfaceLayer() const { return interface_.lock().get(); }

    // The player's picture settings, handed to the renderer at every frame.
    void setSettings(const RenderSettings& settings) { settings_ = settings; }
    const RenderSettings& settings() const { return settings_; }

    void addDrawSource(DrawSource& source);
    void removeDrawSource(DrawSource& source);

    void add(MeshRenderer& meshRenderer);
    void remove(MeshRenderer& meshRenderer);
    size_t meshRendererCount() const { return meshRenderers_.size(); }

private:
    void drawPoseModels(Renderer& renderer, const CameraView& view);
    void drawParticles(Renderer& renderer, const CameraView& view);

    std::weak_ptr<Renderer> renderer_;
    MainCameraProjection mainCamera_;
    struct PosedPart {
        MeshId mesh;
        Mat4 model;
        Color colour;
    };
    std::vector<PoseModel*> visiblePoses_;
    std::vector<std::vector<PosedPart>> posedFigures_;
    std::weak_ptr<ImGuiLayer> interface_;
    std::vector<DrawSource*> drawSources_;
    RenderSettings settings_;
    int width_ = 0, height_ = 0;
    std::vector<MeshRenderer*> meshRenderers_;
    bool warnedNoCamera_ = false;
};

}  // namespace platform
