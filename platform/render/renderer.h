#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/side_task.h"
#include "platform/render/box_faces.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_batches.h"
#include "platform/render/lit_triangles.h"
#include "platform/render/mat4.h"
#include "platform/render/mesh_data.h"
#include "platform/render/pixel_image.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/sky_cover.h"
#include "platform/render/stream_upload.h"

namespace platform {

// Meshes are referred to by id; 0 is no mesh and draws nothing.
using MeshId = uint32_t;
using ShaderId = uint32_t;

struct RenderStats {
    int items = 0;      // submitted this frame
    int culled = 0;     // outside the view
    int drawCalls = 0;  // instanced calls issued
    int triangles = 0;  // sent to be drawn (before the rasterizer culls those turned away)
    int samples = 0;    // per pixel, as the driver made the multisampled target; 0 without
    int flushes = 0;    // times the world's draws were handed on before the frame's end
    int skyCells = 0;   // of the sky's grid over the screen, those drawn (the rest were hidden)
};

// The player's picture settings that the renderer honours.
struct RenderSettings {
    int samples = 0;         // multisampling of the world; below 2 off
    bool vsync = true;       // the window applies it
    float detailScale = 1;   // above 1 far models lose detail sooner
    float ambientScale = 1;  // scales the scene's ambient light
    bool operator==(const RenderSettings&) const = default;
};

// Draws a frame of meshes with OpenGL 3.3: items are collected between beginFrame and
// endFrame, then drawn grouped by mesh and shader with one instanced call per group.
class Renderer {
public:
    // Needs a current OpenGL 3.3 core context; gives null and a message when it cannot start.
    static std::unique_ptr<Renderer> create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A built-in primitive by name (see primitiveMeshNames); an unknown name is warned about
    // once and gives 0.
    MeshId primitiveMesh(std::string_view name);
    MeshId uploadMesh(const MeshData& mesh);
    // Replaces a mesh's geometry (for meshes that change shape).
    void updateMesh(MeshId mesh, const MeshData& data);
    void releaseMesh(MeshId mesh);
    // A shader by name; an unknown name is warned about once and gives Standard.
    ShaderId shader(std::string_view name);
    bool isTransparent(ShaderId shader) const;

    void beginFrame(const CameraView& camera, const SceneLighting& lighting,
                    const Background& background);
    void draw(MeshId mesh, ShaderId shader, const Mat4& model, Color color);
    // Works out and uploads everything submitted since beginFrame, then clears the viewport
    // and draws it, unless drawing is held.
    void endFrame();
    // While held, endFrame leaves the clearing and drawing to drawHeldFrame, so that the
    // caller can upload data of its own (the interface's) first: a driver that runs on a
    // thread of its own makes an upload wait for every draw queued before it.
    void holdDrawing(bool hold);
    void drawHeldFrame();
    // Runs at endFrame after the frame is worked out, before its first GL call (the window
    // presents the last frame there, after the game has stepped and laid out this one). It must
    // not call the renderer: the frame's small parts are still being worked out beside it.
    void setBeforeDrawing(std::function<void()> hook);
    const RenderStats& stats() const { return stats_; }
    // What the frame last ended draws: equal values draw the same picture (the same meshes
    // with the same geometry, places and colours, the same camera, light, sky and settings).
    std::uint64_t frameFingerprint() const { return fingerprint_; }
    void setSettings(const RenderSettings& settings);
    const RenderSettings& settings() const { return settings_; }
    // The most samples the driver offers for multisampling (0 without it).
    int maxSamples() const;

    // The frame as it stands in the bound framebuffer (call after endFrame, before swapping).
    PixelImage capture() const;
    bool saveScreenshot(const std::string& path, std::string& error) const;

private:
    Renderer() = default;
    bool init(std::string& error);
    struct GpuMesh {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        bool shortIndices = false;
        float radius = 0;
        bool live = false;
        // Coarser stand-ins (medium, low, tiny detail) for when it is small on screen.
        MeshId coarser[3] = {0, 0, 0};
        bool roundAboutY = false;     // a capsule, cylinder or cone of radius 0.5 about Y
        int litShape = -1;            // a round primitive's shape on the CPU (litShapes_)
        std::vector<MeshQuad> quads;  // when it is made of them alone (a box, a plane)
    };
    struct Program {
        uint32_t id = 0;
        int viewProj = -1, toLight = -1, lightColor = -1, ambientSky = -1, ambientGround = -1,
            cameraPos = -1, fogColor = -1, fogRange = -1;
    };
    void fillMesh(GpuMesh& gpu, const MeshData& data);
    void drawSky();
    // Culls the frame's items and sets their detail; small Standard primitives go aside.
    void prepareItems();
    // The small Standard primitives as lit world-space faces (boxes, see box_faces.h) and
    // triangles (round ones, see lit_triangles.h), each kind drawn in as few calls as it can.
    void prepareLitParts();
    void prepareInstances();
    void uploadFrame();
    void drawLitParts();
    void findSkyCells();
    void drawBatches();
    // Counts what was just drawn and hands the draws so far on to the driver once enough were.
    void countDrawn(int triangles);
    bool bindSceneTarget(int width, int height);
    void resolveSceneTarget(int width, int height);
    void releaseSceneTarget();
    struct SceneTarget {
        uint32_t framebuffer = 0, colour = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
        int drawnSamples = 0;  // the driver may give more than asked
    };
    SceneTarget sceneTarget_;
    RenderSettings settings_;

    std::vector<GpuMesh> meshes_{1};  // index 0 stays empty
    // Counts the changes of any mesh's geometry, for the fingerprint.
    std::uint64_t meshChanges_ = 0;
    std::uint64_t fingerprint_ = 0;
    void takeFingerprint();
    std::unordered_map<std::string, MeshId> primitives_;
    std::unordered_set<std::string> warnedMeshes_, warnedShaders_;
    std::vector<Program> programs_;
    uint32_t skyProgram_ = 0, skyVao_ = 0;
    int skyInverseViewProj_ = -1, skyHorizon_ = -1, skyZenith_ = -1;
    StreamRing instanceStream_, faceStream_, triangleStream_;
    mutable int maxSamples_ = -1;
    bool holdDrawing_ = false, framePrepared_ = false;
    std::function<void()> beforeDrawing_;
    uint32_t faceProgram_ = 0, faceVao_ = 0, faceIndexBuffer_ = 0;
    int faceViewProj_ = -1, faceCameraPos_ = -1, faceFogColor_ = -1, faceFogRange_ = -1;
    size_t faceIndexCapacity_ = 0;  // faces the index buffer holds
    uint32_t triangleVao_ = 0;
    std::vector<LitShape> litShapes_;
    std::vector<LitVertex> faceVertices_, triangleVertices_;
    std::vector<std::vector<LitVertex>> faceRuns_, triangleRuns_;
    std::vector<DrawItem> litItems_;
    std::vector<uint64_t> litKeys_;  // the lit parts in drawing order (see prepareLitParts)
    // The faces of this frame's backdrops, and the runs of the sky's grid they leave to draw.
    std::vector<MeshQuad> skyCover_;
    std::vector<uint8_t> skyCellCovered_;
    std::vector<int> skyRunFirsts_, skyRunCounts_;  // in vertices

    CameraView camera_;
    SceneLighting lighting_;
    Background background_;
    bool inFrame_ = false;
    bool skyDrawn_ = false;  // this frame's, or none is wanted
    int trianglesSinceFlush_ = 0;
    std::vector<DrawItem> items_;
    std::vector<uint32_t> order_;
    std::vector<DrawBatch> batches_;
    std::vector<uint8_t> instanceData_;
    RenderStats stats_;
    // Last, so that it is gone, its job done, before what the job uses.
    SideTask litPartsTask_;
};

}  // namespace platform
