#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input_script.h"

namespace testing_support {

// Plays input script lines into a live engine from the moment they are given, and runs frames
// until something shows: how scenario tests drive the real scenes.
class ScenePlayer {
public:
    explicit ScenePlayer(platform::Engine& engine) : engine_(engine) {}

    // One script line without its time ("press Canvas/Play"), played from now on.
    void play(const std::string& line) {
        std::string error;
        auto steps = platform::ScriptedInput::parse("0 " + line, "scenario", error);
        ASSERT_TRUE(steps) << error;
        for (auto& s : *steps)
            s.time = engine_.clock().unscaledTime();
        inputs_.push_back(std::make_unique<platform::ScriptedInput>(engine_, *steps));
        engine_.setInputSource(inputs_.back().get());
    }
    // Frames of 1/60 s until the condition holds; false after `seconds`.
    template <class F>
    bool runUntil(F condition, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (condition())
                return true;
            engine_.step(1.0f / 60);
        }
        return condition();
    }
    bool shown(const std::string& path) const {
        platform::Object* o = engine_.find(path);
        return o && o->activeInHierarchy();
    }

private:
    platform::Engine& engine_;
    std::vector<std::unique_ptr<platform::ScriptedInput>> inputs_;
};

}  // namespace testing_support
