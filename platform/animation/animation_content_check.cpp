/*
 * Registers a content check that loads every .json file directly inside the content's animations
 * folder and returns one message for each that raises an AnimationControllerError. A failing file
 * does not stop the rest, and a missing folder gives an empty list.
 */
#include <algorithm>
#include <filesystem>

#include "platform/animation/animation_controller_ref.h"
#include "platform/core/content_checks.h"
#include "platform/core/engine.h"

namespace platform {

namespace {
// Every controller file, whether or not a scene names it yet.
std::vector<std::string> checkAnimationControllers(Engine& engine) {
    std::vector<std::string> errors;
    auto folder = engine.content().root() / "animations";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return errors;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the messages in the same order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            loadContentController(engine.content(), file.stem().string());
        } catch (const AnimationControllerError& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

[[maybe_unused]] const bool registered =
    registerContentCheck("animation controllers", checkAnimationControllers);
}  // namespace

}  // namespace platform
