#include "platform/render/renderer.h"

#include "platform/render/frame_fingerprint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/core/work_pool.h"
#include "platform/render/frustum.h"
#include "platform/render/gl.h"
#include "platform/render/gl_program.h"
#include "platform/render/shader_catalog.h"
#include "platform/render/stream_upload.h"

namespace platform {

namespace {

// Per instance: the model matrix's three rows (its last row is always 0 0 0 1) and the colour
// in bytes. Every byte less is fetched once per vertex by a software renderer.
struct InstanceData {
    // Stored row by row, while Mat4 keeps its columns together, so prepareInstances copies through
    // at(row, column) and not as one block.
    float rows[12];
    uint8_t color[4];
};
static_assert(sizeof(InstanceData) == 52);
// On-screen radius in pixels below which round primitives switch to coarser meshes.
constexpr float kMediumDetailPixels = 40;
constexpr float kLowDetailPixels = 16;
constexpr float kTinyDetailPixels = 6;
// Items with a bounding radius above this (in world units) are drawn after the rest.
constexpr float kBackdropRadius = 20;
// Standard primitives up to this bounding radius (figures' parts, props) are placed and lit on
// the game's threads and sent as the faces and triangles turned to the camera.
constexpr float kLitPartRadius = 2.5f;
// A software renderer bins a frame's triangles on one thread and rasterizes them on others only
// once they are flushed: handing them on in parts lets the raster threads start on the first
// while the rest are binned. A GPU driver just submits its commands a little earlier.
constexpr int kTrianglesAFlush = 16384;

// Locations 0 and 1 advance per vertex and are set up in uploadMesh; 2 to 5 advance per instance
// and are pointed at each batch in drawBatches. The numbers must agree in all three places. With
// LIT the light is worked out per vertex, so the fragment stage only adds the grid and the fog.
const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_row0;
layout(location = 3) in vec4 a_row1;
layout(location = 4) in vec4 a_row2;
layout(location = 5) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
out vec4 v_color;
out vec3 v_world;
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec4 world = vec4(dot(a_row0, p), dot(a_row1, p), dot(a_row2, p), 1.0);
#ifdef LIT
    // The cofactor matrix carries normals through any scale without an inverse.
    mat3 m = mat3(a_row0.x, a_row1.x, a_row2.x, a_row0.y, a_row1.y, a_row2.y,
                  a_row0.z, a_row1.z, a_row2.z);
    vec3 n = normalize(cross(m[1], m[2]) * a_normal.x + cross(m[2], m[0]) * a_normal.y +
                       cross(m[0], m[1]) * a_normal.z);
    float diffuse = max(dot(n, u_toLight), 0.0);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    v_color = vec4(a_color.rgb * (ambient + u_lightColor * diffuse), a_color.a);
#else
    v_color = a_color;
#endif
    v_world = world.xyz;
    gl_Position = u_viewProj * world;
}
)";

// Grid lines fall on whole-number world x and z: at x = 3 the expression gives 0, at x = 3.5 it
// gives 0.5. Dividing by fwidth turns that into pixels, so a line keeps its width on screen at any
// distance. For the fog, a range of 10 to 30 gives half fog at distance 20, and an end of 0 turns
// it off.
const char* kMeshFragmentShader = R"(
in vec4 v_color;
in vec3 v_world;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 fragColor;
void main() {
    vec3 c = v_color.rgb;
#ifdef GRID
    vec2 cell = abs(fract(v_world.xz - 0.5) - 0.5) / max(fwidth(v_world.xz), vec2(1e-4));
    float line = 1.0 - min(min(cell.x, cell.y), 1.0);
    c = mix(c, c * 0.8, line);
#endif
    if (u_fogRange.y > 0.0) {
        float f = (distance(v_world, u_cameraPos) - u_fogRange.x) /
                  max(u_fogRange.y - u_fogRange.x, 1e-3);
        c = mix(c, u_fogColor, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(c, v_color.a);
}
)";

// Faces that were placed and lit on the game's thread (box_faces.h): only projected here, and
// fogged at their corners. A face is small beside the fog's depth, so the fog is the same to the
// eye, and the rasterizer, which shades each block of pixels a triangle touches, does no more
// than write the colour.
const char* kLitFaceVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 v_color;
void main() {
    vec3 c = a_color.rgb;
    if (u_fogRange.y > 0.0) {
        float f = (distance(a_position, u_cameraPos) - u_fogRange.x) /
                  max(u_fogRange.y - u_fogRange.x, 1e-3);
        c = mix(c, u_fogColor, clamp(f, 0.0, 1.0));
    }
    v_color = vec4(c, a_color.a);
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* kLitFaceFragmentShader = R"(
in vec4 v_color;
out vec4 fragColor;
void main() {
    fragColor = v_color;
}
)";

// The sky's colour is worked out at the corners of a grid over the screen and blended between
// them, so that the rasterizer only writes a colour for each pixel the sky shows: the gradient
// is smooth enough for the grid to keep it to within a shade.
constexpr int kSkyColumns = 16, kSkyRows = 32;

// There are no vertex attributes: six vertices make a cell, and everything follows from
// gl_VertexID. Vertex 100 is in cell 16 (column 0, row 1) with corner 4, offset (1, 1), so it is
// grid corner (1, 2) and lands at -0.875, -0.875. Below the horizon the colour darkens to three
// quarters, reached at dir.y = -0.25.
const char* kSkyVertexShader = R"(
uniform mat4 u_inverseViewProj;
uniform vec3 u_horizon;
uniform vec3 u_zenith;
out vec3 v_color;
const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0),
                                   ivec2(1, 1), ivec2(0, 1));
void main() {
    int cell = gl_VertexID / 6;
    ivec2 corner = ivec2(cell % SKY_COLUMNS, cell / SKY_COLUMNS) + kCorners[gl_VertexID % 6];
    vec2 ndc = vec2(corner) / vec2(SKY_COLUMNS, SKY_ROWS) * 2.0 - 1.0;
    vec4 p = u_inverseViewProj * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    v_color = dir.y >= 0.0 ? mix(u_horizon, u_zenith, pow(dir.y, 0.6))
                           : mix(u_horizon, u_horizon * 0.75, clamp(-dir.y * 4.0, 0.0, 1.0));
    gl_Position = vec4(ndc, 1.0, 1.0);  // on the far plane, behind everything
}
)";

const char* kSkyFragmentShader = R"(
in vec3 v_color;
out vec4 fragColor;
void main() {
    fragColor = vec4(v_color, 1.0);
}
)";

// The scale carries the light's intensity or the ambient setting; the colour's alpha is not used.
void setColor3(GLint location, Color c, float scale = 1) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

// When init fails, the half-built renderer is destroyed on return, and its destructor deletes the
// GL objects made so far.
std::unique_ptr<Renderer> Renderer::create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->init(error))
        return nullptr;
    return r;
}

bool Renderer::init(std::string& error) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        error = "the renderer needs a current OpenGL 3.3 context; open a window first";
        return false;
    }
    for (const ShaderInfo& info : shaderCatalog()) {
        std::string defines;
        if (info.lit)
            defines += "#define LIT\n";
        if (info.groundGrid)
            defines += "#define GRID\n";
        Program p;
        p.id = linkProgram(defines, kMeshVertexShader, kMeshFragmentShader, error);
        if (!p.id)
            return false;
        p.viewProj = glGetUniformLocation(p.id, "u_viewProj");
        p.toLight = glGetUniformLocation(p.id, "u_toLight");
        p.lightColor = glGetUniformLocation(p.id, "u_lightColor");
        p.ambientSky = glGetUniformLocation(p.id, "u_ambientSky");
        p.ambientGround = glGetUniformLocation(p.id, "u_ambientGround");
        p.cameraPos = glGetUniformLocation(p.id, "u_cameraPos");
        p.fogColor = glGetUniformLocation(p.id, "u_fogColor");
        p.fogRange = glGetUniformLocation(p.id, "u_fogRange");
        programs_.push_back(p);
    }
    std::string skyGrid = "#define SKY_COLUMNS " + std::to_string(kSkyColumns) +
                          "\n#define SKY_ROWS " + std::to_string(kSkyRows) + "\n";
    skyProgram_ = linkProgram(skyGrid, kSkyVertexShader, kSkyFragmentShader, error);
    if (!skyProgram_)
        return false;
    skyInverseViewProj_ = glGetUniformLocation(skyProgram_, "u_inverseViewProj");
    skyHorizon_ = glGetUniformLocation(skyProgram_, "u_horizon");
    skyZenith_ = glGetUniformLocation(skyProgram_, "u_zenith");
    glGenVertexArrays(1, &skyVao_);

    faceProgram_ = linkProgram("", kLitFaceVertexShader, kLitFaceFragmentShader, error);
    if (!faceProgram_)
        return false;
    faceViewProj_ = glGetUniformLocation(faceProgram_, "u_viewProj");
    faceCameraPos_ = glGetUniformLocation(faceProgram_, "u_cameraPos");
    faceFogColor_ = glGetUniformLocation(faceProgram_, "u_fogColor");
    faceFogRange_ = glGetUniformLocation(faceProgram_, "u_fogRange");
    glGenVertexArrays(1, &faceVao_);
    glGenBuffers(1, &faceIndexBuffer_);
    glGenVertexArrays(1, &triangleVao_);
    for (uint32_t vao : {faceVao_, triangleVao_}) {
        glBindVertexArray(vao);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
    }
    glBindVertexArray(0);
    return true;
}

Renderer::~Renderer() {
    releaseSceneTarget();
    for (GpuMesh& m : meshes_) {
        if (!m.live)
            continue;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }
    for (Program& p : programs_)
        glDeleteProgram(p.id);
    if (skyProgram_)
        glDeleteProgram(skyProgram_);
    if (skyVao_)
        glDeleteVertexArrays(1, &skyVao_);
    if (faceProgram_)
        glDeleteProgram(faceProgram_);
    if (faceVao_)
        glDeleteVertexArrays(1, &faceVao_);
    if (faceIndexBuffer_)
        glDeleteBuffers(1, &faceIndexBuffer_);
    if (triangleVao_)
        glDeleteVertexArrays(1, &triangleVao_);
}

void Renderer::fillMesh(GpuMesh& gpu, const MeshData& data) {
    ++meshChanges_;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    gpu.shortIndices = data.vertices.size() <= 65536;
    if (gpu.shortIndices) {
        std::vector<uint16_t> shortIndices(data.indices.begin(), data.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices.size() * sizeof(uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
    }
    gpu.indexCount = static_cast<int>(data.indices.size());
    gpu.radius = data.boundingRadius();
    gpu.quads = data.quads;
    glBindVertexArray(0);
}

MeshId Renderer::uploadMesh(const MeshData& data) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    gpu.live = true;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // A divisor of 1 moves these attributes on once per instance. Their pointers are left to
    // drawBatches, because each batch starts at another offset.
    for (GLuint a = 2; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    fillMesh(gpu, data);
    meshes_.push_back(gpu);
    // The id is the slot's index, so slots must not be moved or erased while ids are in use.
    return static_cast<MeshId>(meshes_.size() - 1);
}

void Renderer::updateMesh(MeshId mesh, const MeshData& data) {
    // Id 0 stands for no mesh throughout.
    if (mesh == 0 || mesh >= meshes_.size() || !meshes_[mesh].live) {
        log::warning("updateMesh: mesh " + std::to_string(mesh) +
                     " does not exist (released or never uploaded); upload it with uploadMesh");
        return;
    }
    fillMesh(meshes_[mesh], data);
}

void Renderer::releaseMesh(MeshId mesh) {
    if (mesh == 0 || mesh >= meshes_.size() || !meshes_[mesh].live)
        return;
    for (auto& [name, id] : primitives_) {
        if (id == mesh)
            return;  // the shared primitives live as long as the renderer
    }
    GpuMesh& m = meshes_[mesh];
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
    // The slot is emptied but not handed out again, so a stale id finds a dead mesh and not
    // somebody else's.
    m = GpuMesh{};
}

MeshId Renderer::primitiveMesh(std::string_view name) {
    std::string key(name);
    auto it = primitives_.find(key);
    if (it != primitives_.end())
        return it->second;
    std::optional<MeshData> data = buildPrimitiveMesh(name);
    if (!data) {
        if (warnedMeshes_.insert(key).second) {
            std::string names;
            for (std::string_view n : primitiveMeshNames())
                names += (names.empty() ? "" : ", ") + std::string(n);
            log::warning("unknown mesh '" + key + "': it is not drawn; the meshes are " + names);
        }
        return 0;
    }
    MeshId id = uploadMesh(*data);
    if (primitiveHasDetailLevels(name)) {
        auto keepShape = [&](MeshId mesh, const MeshData& shape) {
            meshes_[mesh].litShape = static_cast<int>(litShapes_.size());
            litShapes_.push_back(litShapeOf(shape));
        };
        keepShape(id, *data);
        MeshDetail levels[3] = {MeshDetail::Medium, MeshDetail::Low, MeshDetail::Tiny};
        for (int i = 0; i < 3; ++i) {
            MeshData level = *buildPrimitiveMesh(name, levels[i]);
            MeshId coarser = uploadMesh(level);
            meshes_[id].coarser[i] = coarser;
            keepShape(coarser, level);
        }
        meshes_[id].roundAboutY = name != "Sphere";
    }
    primitives_[key] = id;
    return id;
}

ShaderId Renderer::shader(std::string_view name) {
    int index = findShader(name);
    if (index >= 0)
        return static_cast<ShaderId>(index);
    // insert reports whether the name is new, so each unknown name is logged once while its
    // callers keep drawing with Standard.
    if (warnedShaders_.insert(std::string(name)).second) {
        log::warning("unknown shader '" + std::string(name) +
                     "': drawing with Standard instead; the shaders are " + shaderNameList());
    }
    return kStandardShader;
}

bool Renderer::isTransparent(ShaderId shader) const {
    return shader < shaderCatalog().size() && shaderCatalog()[shader].transparent;
}

void Renderer::beginFrame(const CameraView& camera, const SceneLighting& lighting,
                          const Background& background) {
    // Kept as copies, since preparing and drawing read them after this call. A held frame reads
    // them too, so it has to be drawn before the next beginFrame replaces them.
    camera_ = camera;
    lighting_ = lighting;
    background_ = background;
    items_.clear();
    stats_ = {};
    inFrame_ = true;
}

// Only records the draw; no GL call is made before endFrame. A dead or zero mesh is dropped, and
// an out-of-range shader becomes Standard.
void Renderer::draw(MeshId mesh, ShaderId shader, const Mat4& model, Color color) {
    if (mesh == 0 || mesh >= meshes_.size() || !meshes_[mesh].live)
        return;
    if (shader >= programs_.size())
        shader = kStandardShader;
    DrawItem item;
    item.mesh = mesh;
    item.shader = shader;
    item.transparent = isTransparent(shader);
    item.model = model;
    item.color = color;
    items_.push_back(item);
}

void Renderer::drawSky() {
    // After the opaque parts, only where none was drawn: a software renderer shades each pixel
    // it covers, and the ground and the figures hide most of the sky.
    CameraView rotationOnly = camera_;
    rotationOnly.position = {};
    Mat4 inverse = rotationOnly.viewProjection().inverse();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(skyInverseViewProj_, 1, GL_FALSE, inverse.m);
    setColor3(skyHorizon_, background_.skyHorizon);
    setColor3(skyZenith_, background_.skyZenith);
    glBindVertexArray(skyVao_);
    if (!skyRunFirsts_.empty()) {
#ifdef REALM_GLES
        for (size_t i = 0; i < skyRunFirsts_.size(); ++i)
            glDrawArrays(GL_TRIANGLES, skyRunFirsts_[i], skyRunCounts_[i]);
#else
        glMultiDrawArrays(GL_TRIANGLES, skyRunFirsts_.data(), skyRunCounts_.data(),
                          static_cast<GLsizei>(skyRunFirsts_.size()));
#endif
    }
}

void Renderer::findSkyCells() {
    skyRunFirsts_.clear();
    skyRunCounts_.clear();
    stats_.skyCells = 0;
    if (!background_.sky)
        return;
    findCoveredSkyCells(camera_.viewProjection(), skyCover_, kSkyColumns, kSkyRows,
                        skyCellCovered_);
    // Cells follow one another along a row and on into the next, so each run of cells left
    // to draw is one range of the grid's vertices.
    int cells = kSkyColumns * kSkyRows;
    for (int cell = 0; cell < cells; ++cell) {
        if (skyCellCovered_[static_cast<size_t>(cell)])
            continue;
        ++stats_.skyCells;
        if (!skyRunFirsts_.empty() && skyRunFirsts_.back() + skyRunCounts_.back() == cell * 6) {
            skyRunCounts_.back() += 6;
        } else {
            skyRunFirsts_.push_back(cell * 6);
            skyRunCounts_.push_back(6);
        }
    }
}

void Renderer::takeFingerprint() {
    FrameFingerprint f;
    f.add(meshChanges_);
    f.add(static_cast<std::uint64_t>(meshes_.size()));
    for (float v : camera_.viewProjection().m)
        f.add(v);
    for (float v : {camera_.position.x, camera_.position.y, camera_.position.z,
                    camera_.viewportWidth, camera_.viewportHeight})
        f.add(v);
    auto addColor = [&](Color c) {
        for (float v : {c.r, c.g, c.b, c.a})
            f.add(v);
    };
    for (float v : {lighting_.lightDirection.x, lighting_.lightDirection.y,
                    lighting_.lightDirection.z, lighting_.intensity})
        f.add(v);
    addColor(lighting_.lightColor);
    addColor(lighting_.ambientSky);
    addColor(lighting_.ambientGround);
    addColor(background_.clearColor);
    addColor(background_.skyHorizon);
    addColor(background_.skyZenith);
    f.add(background_.sky);
    f.add(background_.fogStart);
    f.add(background_.fogEnd);
    f.add(settings_.samples);
    f.add(settings_.detailScale);
    f.add(settings_.ambientScale);
    f.add(static_cast<std::uint64_t>(items_.size()));
    for (const DrawItem& item : items_) {
        f.add(item.mesh);
        f.add(item.shader);
        for (float v : item.model.m)
            f.add(v);
        addColor(item.color);
    }
    fingerprint_ = f.value();
}

void Renderer::endFrame() {
    if (!inFrame_)
        return;
    inFrame_ = false;
    takeFingerprint();
    prepareItems();
    // The small parts are placed and lit beside this thread, which meanwhile lays out the rest
    // and waits for the last frame to be shown. They use what prepareItems left and nothing
    // the rest touches.
    litPartsTask_.start([this] { prepareLitParts(); });
    prepareInstances();
    if (beforeDrawing_)
        beforeDrawing_();
    litPartsTask_.wait();
    uploadFrame();
    framePrepared_ = true;
    if (!holdDrawing_)
        drawHeldFrame();
}

// Holding affects only the drawing: endFrame still prepares and uploads, and drawHeldFrame then
// has to be called for the frame to appear.
void Renderer::holdDrawing(bool hold) {
    holdDrawing_ = hold;
}

void Renderer::setBeforeDrawing(std::function<void()> hook) {
    beforeDrawing_ = std::move(hook);
}

void Renderer::drawHeldFrame() {
    if (!framePrepared_)
        return;
    framePrepared_ = false;
    GLsizei width = static_cast<GLsizei>(camera_.viewportWidth);
    GLsizei height = static_cast<GLsizei>(camera_.viewportHeight);
    bool multisampled = bindSceneTarget(width, height);
    stats_.samples = multisampled ? sceneTarget_.drawnSamples : 0;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Color clear = background_.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // Under a sky every pixel the world leaves is the sky's, so only depth is cleared: a
    // software renderer writes every colour sample of a clear.
    glClear(background_.sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    trianglesSinceFlush_ = 0;
    skyDrawn_ = !background_.sky;
    drawLitParts();
    drawBatches();
    if (!skyDrawn_) {
        drawSky();
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }
    if (multisampled)
        resolveSceneTarget(width, height);
}

void Renderer::prepareItems() {
    // Drop what the camera cannot see before it costs vertex work, and draw what is small on
    // screen with fewer vertices (the software renderer's cost is mostly per vertex).
    Mat4 viewProj = camera_.viewProjection();
    Frustum frustum(viewProj);
    Vec3 forward = camera_.rotation * Vec3{0, 0, 1};
    float pixelsPerUnitAtOne =
        camera_.viewportHeight * 0.5f / std::tan(camera_.fieldOfView * kDegToRad * 0.5f);
    stats_.items = static_cast<int>(items_.size());
    auto cubeEntry = primitives_.find("Cube");
    MeshId cube = cubeEntry == primitives_.end() ? 0 : cubeEntry->second;
    litItems_.clear();
    skyCover_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        const Mat4& m = item.model;
        float sx = Vec3{m.m[0], m.m[1], m.m[2]}.lengthSquared();
        float sy = Vec3{m.m[4], m.m[5], m.m[6]}.lengthSquared();
        float sz = Vec3{m.m[8], m.m[9], m.m[10]}.lengthSquared();
        const GpuMesh& mesh = meshes_[item.mesh];
        float radius = mesh.radius * std::sqrt(std::max({sx, sy, sz}));
        Vec3 centre = m.translationPart();
        if (!frustum.intersectsSphere(centre, radius))
            continue;
        bool lit = item.shader == kStandardShader && radius <= kLitPartRadius;
        if (lit && item.mesh == cube) {
            litItems_.push_back(item);
            continue;
        }
        items_[kept] = item;
        items_[kept].backdrop = radius > kBackdropRadius;
        if (background_.sky && items_[kept].backdrop && !item.transparent) {
            for (const MeshQuad& quad : mesh.quads) {
                MeshQuad& face = skyCover_.emplace_back();
                for (int i = 0; i < 4; ++i)
                    face.corner[i] = m.transformPoint(quad.corner[i]);
            }
        }
        if (mesh.coarser[0]) {
            // A stick (round only about its Y axis, at least four times as long as it is
            // thick) needs as many faces as its girth on screen asks for, whatever its length:
            // a spear shaft a pixel wide needs six.
            float girthSq = std::max(sx, sz);
            bool stick = mesh.roundAboutY && sy > 16 * girthSq;
            float size = stick ? 0.5f * std::sqrt(girthSq) : radius;
            float depth = std::max(dot(centre - camera_.position, forward), camera_.nearClip);
            float pixels = size * pixelsPerUnitAtOne / depth;
            float detail = settings_.detailScale;
            if (pixels < kTinyDetailPixels * detail)
                items_[kept].mesh = mesh.coarser[2];
            else if (pixels < kLowDetailPixels * detail)
                items_[kept].mesh = mesh.coarser[1];
            else if (pixels < kMediumDetailPixels * detail)
                items_[kept].mesh = mesh.coarser[0];
        }
        if (lit && meshes_[items_[kept].mesh].litShape >= 0) {
            litItems_.push_back(items_[kept]);
            continue;
        }
        ++kept;
    }
    stats_.culled = static_cast<int>(items_.size() - kept - litItems_.size());
    items_.resize(kept);
    findSkyCells();
}

void Renderer::prepareInstances() {
    batches_.clear();
    instanceData_.clear();
    if (items_.empty())
        return;
    // order_ lists item indices in drawing order, and each batch is a run of it. The instance data
    // below follows that order, so batch.first is also an index into the instances.
    buildDrawBatches(items_, camera_.position, order_, batches_);
    instanceData_.resize(order_.size() * sizeof(InstanceData));
    // Clamping comes first, since a brighter colour would wrap around in a byte. 0.5 becomes 127.5
    // and is rounded to 128.
    auto toByte = [](float c) { return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f)); };
    uint8_t* out = instanceData_.data();
    for (uint32_t index : order_) {
        const DrawItem& item = items_[index];
        InstanceData instance;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                instance.rows[row * 4 + column] = item.model.at(row, column);
        instance.color[0] = toByte(item.color.r);
        instance.color[1] = toByte(item.color.g);
        instance.color[2] = toByte(item.color.b);
        instance.color[3] = toByte(item.color.a);
        std::memcpy(out, &instance, sizeof instance);
        out += sizeof instance;
    }
}

void Renderer::uploadFrame() {
    if (!instanceData_.empty())
        instanceStream_.upload(GL_ARRAY_BUFFER, instanceData_.data(), instanceData_.size());
    if (!triangleVertices_.empty()) {
        triangleStream_.upload(GL_ARRAY_BUFFER, triangleVertices_.data(),
                               triangleVertices_.size() * sizeof(LitVertex));
    }
    size_t faces = faceVertices_.size() / 4;
    if (faces == 0)
        return;
    if (faces > faceIndexCapacity_) {
        faceIndexCapacity_ = std::max(faces, faceIndexCapacity_ * 2);
        std::vector<uint32_t> indices;
        indices.reserve(faceIndexCapacity_ * 6);
        for (uint32_t f = 0; f < faceIndexCapacity_; ++f) {
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(f * 4 + corner);
        }
        glBindVertexArray(faceVao_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, faceIndexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    faceStream_.upload(GL_ARRAY_BUFFER, faceVertices_.data(),
                       faceVertices_.size() * sizeof(LitVertex));
}

void Renderer::drawBatches() {
    if (batches_.empty())
        return;
    Mat4 viewProj = camera_.viewProjection();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // our triangles turn clockwise on screen when seen from outside
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    Vec3 toLight = (-lighting_.lightDirection).normalized();
    Color fogColor = background_.sky ? background_.skyHorizon : background_.clearColor;
    uint32_t boundProgram = UINT32_MAX;
    bool blending = false;
    for (const DrawBatch& batch : batches_) {
        if (batch.transparent && !skyDrawn_) {
            // What blends goes over the sky.
            drawSky();
            skyDrawn_ = true;
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            boundProgram = UINT32_MAX;
        }
        if (batch.transparent != blending) {
            blending = batch.transparent;
            if (blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (batch.shader != boundProgram) {
            boundProgram = batch.shader;
            const Program& p = programs_[batch.shader];
            glUseProgram(p.id);
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
            glUniform3f(p.toLight, toLight.x, toLight.y, toLight.z);
            setColor3(p.lightColor, lighting_.lightColor, lighting_.intensity);
            setColor3(p.ambientSky, lighting_.ambientSky, settings_.ambientScale);
            setColor3(p.ambientGround, lighting_.ambientGround, settings_.ambientScale);
            glUniform3f(p.cameraPos, camera_.position.x, camera_.position.y, camera_.position.z);
            setColor3(p.fogColor, fogColor);
            glUniform2f(p.fogRange, background_.fogStart, background_.fogEnd);
        }
        const GpuMesh& mesh = meshes_[batch.mesh];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceStream_.current());
        size_t base = static_cast<size_t>(batch.first) * sizeof(InstanceData);
        GLsizei stride = sizeof(InstanceData);
        for (GLuint row = 0; row < 3; ++row) {
            glVertexAttribPointer(2 + row, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(base + row * 4 * sizeof(float)));
        }
        glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount,
                                mesh.shortIndices ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.count));
        ++stats_.drawCalls;
        int triangles = mesh.indexCount / 3 * static_cast<int>(batch.count);
        stats_.triangles += triangles;
        countDrawn(triangles);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

void Renderer::countDrawn(int triangles) {
    trianglesSinceFlush_ += triangles;
    if (trianglesSinceFlush_ < kTrianglesAFlush)
        return;
    trianglesSinceFlush_ = 0;
    glFlush();
    ++stats_.flushes;
}

void Renderer::prepareLitParts() {
    faceVertices_.clear();
    triangleVertices_.clear();
    if (litItems_.empty())
        return;
    FaceLighting lighting;
    lighting.toLight = (-lighting_.lightDirection).normalized();
    float intensity = lighting_.intensity, ambient = settings_.ambientScale;
    Color light = lighting_.lightColor, sky = lighting_.ambientSky,
          ground = lighting_.ambientGround;
    lighting.light = {light.r * intensity, light.g * intensity, light.b * intensity, 1};
    lighting.ambientSky = {sky.r * ambient, sky.g * ambient, sky.b * ambient, 1};
    lighting.ambientGround = {ground.r * ambient, ground.g * ambient, ground.b * ambient, 1};
    // Nearest first: what they hide fails the depth test before it is shaded. A distance
    // that is not negative orders as its bits do, so each part sorts as one number: its
    // distance, then its place in the frame.
    litKeys_.resize(litItems_.size());
    for (uint32_t i = 0; i < litItems_.size(); ++i) {
        float distance = (litItems_[i].model.translationPart() - camera_.position).lengthSquared();
        uint32_t bits;
        std::memcpy(&bits, &distance, sizeof bits);
        litKeys_[i] = uint64_t{bits} << 32 | i;
    }
    std::sort(litKeys_.begin(), litKeys_.end());
    // Worked out in runs of the sorted parts side by side, then joined in order.
    constexpr size_t kPartsARun = 512;
    size_t runs = (litKeys_.size() + kPartsARun - 1) / kPartsARun;
    if (faceRuns_.size() < runs) {
        faceRuns_.resize(runs);
        triangleRuns_.resize(runs);
    }
    parallelFor(runs, 1, [&](size_t begin, size_t end) {
        for (size_t run = begin; run < end; ++run) {
            std::vector<LitVertex>& faces = faceRuns_[run];
            std::vector<LitVertex>& triangles = triangleRuns_[run];
            faces.clear();
            triangles.clear();
            size_t last = std::min(litKeys_.size(), (run + 1) * kPartsARun);
            for (size_t k = run * kPartsARun; k < last; ++k) {
                const DrawItem& item = litItems_[static_cast<uint32_t>(litKeys_[k])];
                int shape = meshes_[item.mesh].litShape;
                if (shape < 0)
                    appendVisibleBoxFaces(item.model, item.color, camera_.position, lighting,
                                          faces);
                else
                    appendVisibleTriangles(litShapes_[static_cast<size_t>(shape)], item.model,
                                           item.color, camera_.position, lighting, triangles);
            }
        }
    });
    for (size_t run = 0; run < runs; ++run) {
        faceVertices_.insert(faceVertices_.end(), faceRuns_[run].begin(), faceRuns_[run].end());
        triangleVertices_.insert(triangleVertices_.end(), triangleRuns_[run].begin(),
                                 triangleRuns_[run].end());
    }
}

void Renderer::drawLitParts() {
    size_t faces = faceVertices_.size() / 4, triangles = triangleVertices_.size() / 3;
    if (faces == 0 && triangles == 0)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glUseProgram(faceProgram_);
    Mat4 viewProj = camera_.viewProjection();
    glUniformMatrix4fv(faceViewProj_, 1, GL_FALSE, viewProj.m);
    glUniform3f(faceCameraPos_, camera_.position.x, camera_.position.y, camera_.position.z);
    setColor3(faceFogColor_, background_.sky ? background_.skyHorizon : background_.clearColor);
    glUniform2f(faceFogRange_, background_.fogStart, background_.fogEnd);
    // This frame's vertices are in the buffer of the ring just written.
    auto pointAt = [](uint32_t vao, uint32_t buffer) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, position)));
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LitVertex),
                              reinterpret_cast<void*>(offsetof(LitVertex, color)));
    };
    if (faces > 0)
        pointAt(faceVao_, faceStream_.current());
    constexpr size_t kFacesACall = kTrianglesAFlush / 2;
    for (size_t first = 0; first < faces; first += kFacesACall) {
        size_t count = std::min(kFacesACall, faces - first);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(count * 2);
        countDrawn(static_cast<int>(count * 2));
    }
    if (triangles > 0)
        pointAt(triangleVao_, triangleStream_.current());
    constexpr size_t kTrianglesACall = kTrianglesAFlush;
    for (size_t first = 0; first < triangles; first += kTrianglesACall) {
        size_t count = std::min(kTrianglesACall, triangles - first);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 3), static_cast<GLsizei>(count * 3));
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(count);
        countDrawn(static_cast<int>(count));
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

void Renderer::setSettings(const RenderSettings& settings) {
    settings_ = settings;
    // A scale that is not a number would draw the world black, or not at all.
    const RenderSettings defaults;
    if (!std::isfinite(settings_.ambientScale))
        settings_.ambientScale = defaults.ambientScale;
    if (!std::isfinite(settings_.detailScale))
        settings_.detailScale = defaults.detailScale;
}

int Renderer::maxSamples() const {
    // Asked once: a query each frame would make a threaded driver wait for the last frame.
    if (maxSamples_ < 0) {
        GLint samples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &samples);
        maxSamples_ = samples;
    }
    return maxSamples_;
}

// Multisampling draws the world into a framebuffer of its own and resolves it into the
// window's, so that it can be switched at once, without a new window.
bool Renderer::bindSceneTarget(int width, int height) {
    int samples = std::min(settings_.samples, maxSamples());
    if (samples < 2 || width <= 0 || height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!sceneTarget_.framebuffer || sceneTarget_.width != width || sceneTarget_.height != height ||
        sceneTarget_.samples != samples) {
        releaseSceneTarget();
        sceneTarget_.width = width;
        sceneTarget_.height = height;
        sceneTarget_.samples = samples;
        glGenFramebuffers(1, &sceneTarget_.framebuffer);
        glGenRenderbuffers(1, &sceneTarget_.colour);
        glGenRenderbuffers(1, &sceneTarget_.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneTarget_.colour);
#ifdef REALM_GLES
        // A browser's canvas has no alpha here, and the resolve wants the same format.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGB8, width, height);
#else
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
#endif
        GLint drawn = 0;
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &drawn);
        sceneTarget_.drawnSamples = drawn;
        // Depth alone, as floats: nothing here draws with a stencil, and a software renderer
        // tests and writes float depth samples quickest.
        glBindRenderbuffer(GL_RENDERBUFFER, sceneTarget_.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT32F, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  sceneTarget_.colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  sceneTarget_.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            releaseSceneTarget();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer);
    return true;
}

void Renderer::resolveSceneTarget(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving needs source and destination rectangles of equal size. Only colour is copied; the
    // window's depth buffer gets nothing from the scene.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Both bindings return to the window, so that the interface and capture work on the resolved
    // picture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::releaseSceneTarget() {
    if (sceneTarget_.framebuffer)
        glDeleteFramebuffers(1, &sceneTarget_.framebuffer);
    if (sceneTarget_.colour)
        glDeleteRenderbuffers(1, &sceneTarget_.colour);
    if (sceneTarget_.depth)
        glDeleteRenderbuffers(1, &sceneTarget_.depth);
    // Zeroed handles make a second release harmless and tell bindSceneTarget to build a new
    // target.
    sceneTarget_ = {};
}

// Reads the framebuffer bound at the moment, which is the window's after a frame has been drawn.
// The size comes from the latest beginFrame, so before the first frame it depends on the default
// view.
PixelImage Renderer::capture() const {
    return readFramebuffer(static_cast<int>(camera_.viewportWidth),
                           static_cast<int>(camera_.viewportHeight));
}

bool Renderer::saveScreenshot(const std::string& path, std::string& error) const {
    return writePng(capture(), path, error);
}

}  // namespace platform
