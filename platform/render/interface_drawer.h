#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <imgui.h>

namespace platform {

// Draws the interface's draw lists over the frame. It sets every piece of state it needs and
// reads none back, and uploads a frame's lists apart from drawing them: a query, or an upload
// queued behind the frame's draws, makes a driver that runs on a thread of its own wait for
// all the drawing queued so far before the game may go on with the next frame.
class InterfaceDrawer {
public:
    InterfaceDrawer() = default;
    ~InterfaceDrawer();
    InterfaceDrawer(const InterfaceDrawer&) = delete;
    InterfaceDrawer& operator=(const InterfaceDrawer&) = delete;

    // Needs a current GL context; false with `error` set if its program does not build.
    bool init(std::string& error);
    // All the lists' vertices and indices in one buffer each.
    void upload(const ImDrawData& data);
    // The lists last uploaded, which must still be alive. Leaves blending, the scissor test
    // and depth testing off, and no program, vertex array or texture bound.
    void draw(const ImDrawData& data);

private:
    void pointAttributesAt(size_t firstVertex);
    unsigned program_ = 0, vertexArray_ = 0, vertices_ = 0, indices_ = 0;
    int projection_ = -1, texture_ = -1, whiteUv_ = -1;
    size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    std::vector<ImDrawVert> vertexData_;
    std::vector<ImDrawIdx> indexData_;
};

}  // namespace platform
