#pragma once

#include <memory>
#include <string>

#include "battle/level_data.h"
#include "platform/core/object_ref.h"
#include "platform/widgets/label.h"

namespace platform {
class Engine;
}

// Starting a battle by level index from a marker of the map: the level must be in the level
// list, otherwise nothing is written or loaded and the marker's notice says why.
namespace campaign {

// Why level `index` cannot be started from this list, or empty when it can.
std::string levelRefusal(const battle::LevelData* levels, int index);

// Shows the refusal on the notice (its label gets the words) and logs it.
void showLevelRefusal(const std::string& marker, const std::string& why,
                      const platform::ObjectRef& notice, platform::Ref<platform::Label>& text);

// Writes "level" = index and loads the level's scene.
void startLevel(platform::Engine& engine, const battle::LevelData& levels, int index);

}  // namespace campaign
