#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mat4.h"

namespace platform {

struct DrawItem {
    uint32_t mesh = 0;
    uint32_t shader = 0;
    bool transparent = false;
    // Ground, walls and the like: big enough to hide little behind them, so drawn after the
    // small things, which then cover parts of it that are never shaded.
    bool backdrop = false;
    Mat4 model;
    Color color;
};

// A run of items sharing mesh and shader, drawn with one instanced call.
struct DrawBatch {
    uint32_t mesh = 0;
    uint32_t shader = 0;
    bool transparent = false;
    uint32_t first = 0;  // into the order
    uint32_t count = 0;
};

// Orders a frame's items: opaque ones grouped by shader then mesh (fewest state changes), each
// group from the nearest to the farthest so that hidden pixels fail the depth test before they
// are shaded, backdrops after all other opaque items; then transparent ones from the farthest to
// the nearest, grouped only where neighbours share mesh and shader so blending stays correct.
// `order` receives item indices in drawing order.
void buildDrawBatches(const std::vector<DrawItem>& items, Vec3 cameraPosition,
                      std::vector<uint32_t>& order, std::vector<DrawBatch>& batches);

}  // namespace platform
