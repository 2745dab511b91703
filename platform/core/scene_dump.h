#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class Engine;

// The active scene as JSON: every object's path, tag, layer, active flag and world position, and
// every registered field of its behaviours with its value; for inspecting and comparing runs.
nlohmann::json dumpScene(Engine& engine);

}  // namespace platform
