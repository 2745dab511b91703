#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The shaders content can name. Their index is the renderer's shader id.
struct ShaderInfo {
    std::string_view name;
    bool lit;          // lit by the directional light and ambient
    bool transparent;  // blended with the colour's alpha, drawn after opaque items
    bool groundGrid;   // world-space grid lines over the colour
    std::string_view description;
};

const std::vector<ShaderInfo>& shaderCatalog();
// The index of a shader by name, or -1.
int findShader(std::string_view name);
constexpr uint32_t kStandardShader = 0;
// "Standard, Unlit/Color, ..." for messages.
std::string shaderNameList();

}  // namespace platform
