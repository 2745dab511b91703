/*
 * Shared base of the control tests: builders for the JSON of a simple yard, and a fixture that
 * loads such a scene into a new engine and steps it at 60 frames a second. In each step the engine
 * samples the scripted input, which asks the test's function for that frame's state. A test
 * therefore steers by replacing the function between steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "support/temp_content.h"

namespace controls_fixture {

using nlohmann::json;

// Input decided frame by frame by the test.
class ScriptedState : public platform::InputSource {
public:
    // Fills in a blank state for one frame. When empty, the frame has no input at all.
    std::function<void(platform::InputState&, int frame)> each;
    // Counts samples over the whole test and is not reset by load, so a script that needs its own
    // frame 0 must subtract a start or set this to 0.
    int frame = 0;
    void sample(platform::InputState& state, double) override {
        // Starting from a blank state keeps axes and touches of the previous frame from lingering.
        platform::InputState fresh;
        if (each)
            each(fresh, frame);
        state = fresh;
        ++frame;
    }
};

inline platform::Touch finger(int id, platform::Vec2 at,
                              platform::TouchPhase phase = platform::TouchPhase::Moved,
                              int taps = 1) {
    platform::Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = phase;
    t.tapCount = taps;
    return t;
}

inline json ground() {
    return {{"name", "Ground"},
            {"components",
             {{{"type", "MeshCollider"}, {"primitive", "plane"}, {"size", {200, 1, 200}}}}}};
}

inline json topCamera(json extra = json::array()) {
    json components = json::array({{{"type", "Camera"}}});
    for (auto& c : extra)
        components.push_back(c);
    return {{"name", "Camera"},
            {"tag", "MainCamera"},
            {"position", {0, 40, 0}},
            {"rotation", {90, 0, 0}},
            {"components", components}};
}

// A character standing on the ground with the given controller.
inline json character(json controller, json more = json::array()) {
    // The CharacterController stays first: tests that move the hero by an agent erase index 0.
    json components = json::array(
        {{{"type", "CharacterController"}, {"center", {0, 1, 0}}}, std::move(controller)});
    for (auto& c : more)
        components.push_back(c);
    return {{"name", "Hero"},
            {"tag", "Player"},
            {"position", {0, 0.05, 0}},
            {"components", components}};
}

class ControlsTest : public ::testing::Test {
protected:
    void load(json objects) {
        // Input must be set after this call. Pointers into the earlier engine are lost too,
        // because a new one takes its place below.
        input.each = nullptr;
        content.setScenes({"Yard"});
        content.scene("Yard", std::move(objects));
        engine = content.engine();
        engine->setInputSource(&input);
        engine->loadScene("Yard");
        engine->step(1.0f / 60);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->step(1.0f / 60);
    }
    platform::Vec3 at(const char* path) { return engine->find(path)->transform().position(); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    ScriptedState input;
};

}  // namespace controls_fixture
