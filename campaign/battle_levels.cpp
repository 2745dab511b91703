/*
 * Turns the level list into scene names in file order, so a position in the result is the level
 * index. One bad entry rejects the whole list, because leaving it out would shift the index of
 * every later level. Each failure is logged here before nullopt is returned.
 */
#include "campaign/battle_levels.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace campaign {

std::optional<std::vector<std::string>> battleScenes(platform::Engine& engine) {
    auto path = engine.content().resourcePath("Level data");
    std::string where = engine.content().displayPath(path);
    std::string error;
    auto json = engine.content().readJson(path, error);
    if (!json) {
        platform::log::error("the level list cannot be read: " + error +
                             "; no battle can start until it is fixed");
        return std::nullopt;
    }
    const auto levels = json->find("levels");
    // An empty array passes and gives an empty list, which differs from nullopt.
    if (levels == json->end() || !levels->is_array()) {
        platform::log::error(where + ": 'levels' must be a list of levels; no battle can start");
        return std::nullopt;
    }
    std::vector<std::string> scenes;
    for (size_t i = 0; i < levels->size(); ++i) {
        const auto& level = (*levels)[i];
        // The end() branch only fills the variable; the is_object test below rejects such an entry
        // first.
        auto scene = level.is_object() ? level.find("scene") : level.end();
        if (!level.is_object() || scene == level.end() || !scene->is_string()) {
            platform::log::error(where + ": levels[" + std::to_string(i) +
                                 "] has no scene name; no battle can start");
            return std::nullopt;
        }
        scenes.push_back(scene->get<std::string>());
    }
    return scenes;
}

}  // namespace campaign
