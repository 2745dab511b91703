#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/input_script.h"

namespace platform {

class Engine;

// Drives a live engine the way a player would: input script lines played from the moment they
// are given, and frames run until something shows. Scenario tests and autoplay use it.
class ScenePlayer {
public:
    explicit ScenePlayer(Engine& engine) : engine_(engine) {}

    // One script line without its time ("press Canvas/Play"); false (and `error`) when it
    // cannot be read.
    bool play(const std::string& line, std::string* error = nullptr);
    // Frames of 1/60 s until the condition holds; false after `seconds` of real time.
    bool runUntil(const std::function<bool()>& condition, double seconds);
    // Whether the object at the path exists and is active in the hierarchy.
    bool shown(const std::string& path) const;

private:
    Engine& engine_;
    std::vector<std::unique_ptr<ScriptedInput>> inputs_;
};

}  // namespace platform
