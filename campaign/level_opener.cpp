#include "campaign/level_opener.h"

#include "campaign/map_departure.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace campaign {

std::string levelRefusal(const battle::LevelData* levels, int index) {
    if (!levels)
        return "the level list could not be read, so there is no battle to fight here";
    int count = levels->levelCount();
    // The index counts from 0 but the text from 1: index 12 in a list of 12 reads as level 13.
    if (index < 0 || index >= count)
        return "there is no battle here: level " + std::to_string(index + 1) +
               " is not in the level list of " + std::to_string(count) + " levels";
    return {};
}

void showLevelRefusal(const std::string& marker, const std::string& why,
                      const platform::ObjectRef& notice, platform::Ref<platform::Label>& text) {
    platform::log::warning(marker + ": battle refused: " + why);
    if (platform::Label* l = text.get())
        l->text = why;
    platform::setActive(notice, true);
}

void startLevel(platform::Engine& engine, const battle::LevelData& levels, int index) {
    engine.store().writeInt(state::keys::Level, index);
    leaveMapForBattle(engine);
    const std::string& scene = levels.levels[static_cast<size_t>(index)].scene;
    platform::log::info("battle of level " + std::to_string(index + 1) + " starts in the scene '" +
                        scene + "'");
    engine.loadScene(scene);
}

}  // namespace campaign
