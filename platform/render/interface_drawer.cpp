#include "platform/render/interface_drawer.h"

#include <cstdint>

#include "platform/render/gl.h"
#include "platform/render/gl_program.h"
#include "platform/render/stream_upload.h"

namespace platform {

namespace {

// Shapes without a picture (panels, bars, the edges of rounded corners) take their texture
// co-ordinates from one white texel of the font atlas; their colour is the vertex colour as it
// stands, so the texture is not read for them, which is most of what a software rasterizer
// spends on a panel's pixels.
const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
uniform vec2 u_whiteUv;
out vec2 v_uv;
out vec4 v_color;
flat out int v_plain;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_plain = a_uv == u_whiteUv ? 1 : 0;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Being flat, v_plain is not interpolated: a triangle takes it from one vertex, by GL's default
// the last. Neither source has a #version line, since linkProgram() adds it.
const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
flat in int v_plain;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = v_plain == 1 ? v_color : v_color * texture(u_texture, v_uv);
}
)";

// ImGui can be configured for 16 or 32 bit indices, so the GL type follows the size of ImDrawIdx.
constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

}  // namespace

InterfaceDrawer::~InterfaceDrawer() {
    if (vertexArray_)
        glDeleteVertexArrays(1, &vertexArray_);
    if (vertices_)
        glDeleteBuffers(1, &vertices_);
    if (indices_)
        glDeleteBuffers(1, &indices_);
    if (program_)
        glDeleteProgram(program_);
}

bool InterfaceDrawer::init(std::string& error) {
    program_ = linkProgram("", kVertexShader, kFragmentShader, error);
    if (!program_)
        return false;
    projection_ = glGetUniformLocation(program_, "u_projection");
    texture_ = glGetUniformLocation(program_, "u_texture");
    whiteUv_ = glGetUniformLocation(program_, "u_whiteUv");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    pointAttributesAt(0);
    glBindVertexArray(0);
    return true;
}

// The vertex attributes start at `firstVertex` of the vertex buffer (with the vertex array
// bound). OpenGL ES has no base-vertex draws, so there each draw moves them instead.
void InterfaceDrawer::pointAttributesAt(size_t firstVertex) {
    const size_t base = firstVertex * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(base + offsetof(ImDrawVert, col)));
}

void InterfaceDrawer::upload(const ImDrawData& data) {
    // Cleared even when the new frame is empty, so that draw() does not repeat the previous one.
    vertexData_.clear();
    indexData_.clear();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        vertexData_.insert(vertexData_.end(), list.VtxBuffer.begin(), list.VtxBuffer.end());
        indexData_.insert(indexData_.end(), list.IdxBuffer.begin(), list.IdxBuffer.end());
    }
    if (!program_ || vertexData_.empty())
        return;
    // The index buffer binding belongs to the bound vertex array, so ours must be bound before the
    // indices are streamed.
    glBindVertexArray(vertexArray_);
    streamUpload(GL_ARRAY_BUFFER, vertices_, vertexCapacity_, vertexData_.data(),
                 vertexData_.size() * sizeof(ImDrawVert));
    streamUpload(GL_ELEMENT_ARRAY_BUFFER, indices_, indexCapacity_, indexData_.data(),
                 indexData_.size() * sizeof(ImDrawIdx));
    glBindVertexArray(0);
}

void InterfaceDrawer::draw(const ImDrawData& data) {
    int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    if (!program_ || width <= 0 || height <= 0 || vertexData_.empty())
        return;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program_);
    float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    const float projection[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                                  0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                                  0,           1};
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    glUniform1i(texture_, 0);
    // Only the font atlas has the white texel; a list drawn with another texture never uses
    // these co-ordinates for a plain shape, and the atlas is bound for every plain one.
    ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    glUniform2f(whiteUv_, white.x, white.y);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, 0);
    glBindVertexArray(vertexArray_);
    ImVec2 offset = data.DisplayPos, scale = data.FramebufferScale;
    size_t firstVertex = 0, firstIndex = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) {
                if (command.UserCallback != ImDrawCallback_ResetRenderState)
                    command.UserCallback(&list, &command);
                continue;
            }
            float x0 = (command.ClipRect.x - offset.x) * scale.x;
            float y0 = (command.ClipRect.y - offset.y) * scale.y;
            float x1 = (command.ClipRect.z - offset.x) * scale.x;
            float y1 = (command.ClipRect.w - offset.y) * scale.y;
            if (x1 <= x0 || y1 <= y0)
                continue;
            // The scissor's origin is the bottom left.
            glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1),
                      static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
            size_t indexByte = (firstIndex + command.IdxOffset) * sizeof(ImDrawIdx);
#ifdef REALM_GLES
            glBindBuffer(GL_ARRAY_BUFFER, vertices_);
            pointAttributesAt(firstVertex + command.VtxOffset);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), kIndexType,
                           reinterpret_cast<void*>(indexByte));
#else
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                                     kIndexType, reinterpret_cast<void*>(indexByte),
                                     static_cast<GLint>(firstVertex + command.VtxOffset));
#endif
        }
        firstVertex += static_cast<size_t>(list.VtxBuffer.Size);
        firstIndex += static_cast<size_t>(list.IdxBuffer.Size);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace platform
