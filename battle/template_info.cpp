/*
 * Reads a name or a number straight from a template's parsed JSON. Each step checks the shape
 * first, so an unresolved or oddly formed template yields the fallback, the reference's own name
 * or nothing.
 */
#include "battle/template_info.h"

#include "platform/core/json_text.h"

namespace battle {

std::string templateObjectName(const platform::TemplateRef& ref) {
    if (!ref.resolved)
        return ref.name;
    const auto& root = ref.resolved->root;
    if (root.is_object() && root.contains("name") && root["name"].is_string())
        return root["name"].get<std::string>();
    return ref.name;
}

std::optional<float> templateNumber(const platform::TemplateRef& ref, std::string_view field,
                                    std::string_view componentType) {
    if (!ref.resolved)
        return std::nullopt;
    const auto& root = ref.resolved->root;
    if (!root.is_object() || !root.contains("components") || !root["components"].is_array())
        return std::nullopt;
    for (const auto& component : root["components"]) {
        if (!component.is_object())
            continue;
        auto type = component.find("type");
        // An empty componentType accepts any component, even one without a type.
        if (!componentType.empty() &&
            (type == component.end() || !type->is_string() || *type != componentType))
            continue;
        auto it = component.find(std::string(field));
        // The first component with the field decides; later ones are not consulted.
        if (it != component.end())
            return platform::jsonFloat(*it);
    }
    return std::nullopt;
}

}  // namespace battle
