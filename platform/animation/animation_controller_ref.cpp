#include "platform/animation/animation_controller_ref.h"

#include <map>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/core/safe_file.h"

namespace platform {

std::filesystem::path animationControllerPath(const ContentLibrary& content,
                                              std::string_view name) {
    return content.root() / "animations" / (std::string(name) + ".json");
}

std::shared_ptr<const AnimationController> loadContentController(const ContentLibrary& content,
                                                                 std::string_view name) {
    auto path = animationControllerPath(content, name);
    std::string shown = content.displayPath(path);
    if (!ContentLibrary::isPlainName(name)) {
        throw AnimationControllerError(shown + ": a controller is named without folders or ending");
    }
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(path, ec);
    if (ec) {
        throw AnimationControllerError(shown +
                                       ": no such animation controller; check the name "
                                       "or add the file");
    }

    // Many units share a controller; read each file once while it stays the same.
    struct Cached {
        std::filesystem::file_time_type stamp;
        std::shared_ptr<const AnimationController> controller;
    };
    static std::mutex mutex;
    static std::map<std::string, Cached> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(path.string());
    if (it != cache.end() && it->second.stamp == stamp)
        return it->second.controller;

    FileReadFailure failure;
    std::optional<std::string> text = readPlainFile(path, kMaxContentFileBytes, failure);
    if (!text)
        throw AnimationControllerError(shown + ": cannot be read: " + failure.what);
    auto controller = std::make_shared<const AnimationController>(
        parseAnimationControllerText(*text, std::string(name), shown));
    cache[path.string()] = Cached{stamp, controller};
    return controller;
}

void FieldCodec<AnimationControllerRef>::read(const nlohmann::json& v, AnimationControllerRef& out,
                                              LoadContext& c) {
    // Cleared first, so null or a wrong type leaves no earlier reference behind.
    out = {};
    if (v.is_null())
        return;
    if (!v.is_string()) {
        c.error("expected the name of an animation controller, got " + describeJson(v));
        return;
    }
    out.name = v.get<std::string>();
    if (out.name.empty())
        return;
    try {
        out.controller = loadContentController(c.engine().content(), out.name);
    } catch (const AnimationControllerError& e) {
        // The name stays set while the controller is null, so the reference tests false but write
        // still gives back what the content said.
        c.error(std::string("the animation controller '") + out.name +
                "' cannot be used: " + e.what());
    }
}

}  // namespace platform
