/*
 * Keeps the fixed list of shaders that content can name and answers name lookups and name listings
 * from it.
 */
#include "platform/render/shader_catalog.h"

namespace platform {

const std::vector<ShaderInfo>& shaderCatalog() {
    // An entry's position is its shader id, and kStandardShader is 0, so "Standard" must stay
    // first and reordering the others changes their ids.
    static const std::vector<ShaderInfo> catalog = {
        {"Standard", true, false, false, "opaque, lit by the sun and the ambient light"},
        {"Unlit/Color", false, false, false, "opaque, the flat colour"},
        {"Unlit/UnlitAlphaWithFade", false, true, false,
         "transparent, the flat colour blended by its alpha"},
        {"Ground/Grid", true, false, true, "opaque and lit, with a faint one-unit grid"},
    };
    return catalog;
}

int findShader(std::string_view name) {
    const auto& catalog = shaderCatalog();
    for (size_t i = 0; i < catalog.size(); ++i) {
        if (catalog[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

std::string shaderNameList() {
    std::string list;
    for (const ShaderInfo& s : shaderCatalog()) {
        if (!list.empty())
            list += ", ";
        list += s.name;
    }
    return list;
}

}  // namespace platform
