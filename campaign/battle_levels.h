#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

// The battle scenes of the level list "Level data", in level order: what the map needs to start
// a battle. nullopt, with an error naming the file and the place, when the list is missing or
// cannot be read.
namespace campaign {

std::optional<std::vector<std::string>> battleScenes(platform::Engine& engine);

}  // namespace campaign
