#pragma once

#include "platform/render/lit_vertex.h"

namespace render_test {

// A sun from +X at half strength over an even grey ambient: a corner's red is then
// 0.2 + 0.2 * (n.y / 2 + 1/2) + 0.5 * max(n.x, 0) for its unit normal n.
inline platform::FaceLighting sunFromPlusX() {
    platform::FaceLighting l;
    l.toLight = {1, 0, 0};
    l.light = {0.5f, 0.5f, 0.5f, 1};
    l.ambientSky = {0.4f, 0.4f, 0.4f, 1};
    l.ambientGround = {0.2f, 0.2f, 0.2f, 1};
    return l;
}

}  // namespace render_test
