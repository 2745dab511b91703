#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/animation_controller.h"
#include "platform/core/content_library.h"
#include "platform/core/field_codec.h"

namespace platform {

// A controller named in content: content/animations/NAME.json, read and checked when the scene
// or template is read, so a broken controller is a content error with the field's place.
struct AnimationControllerRef {
    std::string name;
    std::shared_ptr<const AnimationController> controller;
    explicit operator bool() const { return controller != nullptr; }
};

std::filesystem::path animationControllerPath(const ContentLibrary& content, std::string_view name);

// Reads a controller of the content folder, sharing one copy per file until the file changes.
// Throws AnimationControllerError naming the file (as the content shows it) and the place.
std::shared_ptr<const AnimationController> loadContentController(const ContentLibrary& content,
                                                                 std::string_view name);

template <>
struct FieldCodec<AnimationControllerRef> {
    static std::string typeName() { return "animation controller"; }
    static void read(const nlohmann::json& v, AnimationControllerRef& out, LoadContext& c);
    static nlohmann::json write(const AnimationControllerRef& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};

}  // namespace platform
