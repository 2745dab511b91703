/*
 * Builds a small scene for the hero tests and plays scripted touches into it. load writes a
 * ground, a hero, an overhead camera and any extra objects as a JSON scene, starts an engine on it
 * with the script as input source, and steps once before fetching the hero. Tests then set
 * script.touches and advance the engine, using screenPointOf and finger to aim at world points.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hero/mobile_arpg_player_move.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "support/temp_content.h"

namespace hero_fixture {

using nlohmann::json;

// Touches decided frame by frame by the test.
class TouchScript : public platform::InputSource {
public:
    // Left empty, it means no fingers. The frame number counts samples since the fixture was made
    // and load does not reset it, so a script that needs a start must remember one.
    std::function<std::vector<platform::Touch>(int frame)> touches;
    int frame = 0;
    void sample(platform::InputState& state, double) override {
        state.touches = touches ? touches(frame) : std::vector<platform::Touch>{};
        ++frame;
    }
};

// Where the main camera shows a world point, in screen pixels.
inline platform::Vec2 screenPointOf(platform::Engine& engine, platform::Vec3 world) {
    platform::Vec3 p = platform::Camera::main(engine)->worldToScreenPoint(world);
    return {p.x, p.y};
}

inline platform::Touch finger(int id, platform::Vec2 at) {
    platform::Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = platform::TouchPhase::Moved;
    return t;
}

class HeroTest : public ::testing::Test {
protected:
    // heroFields must be a JSON object even when empty, because update throws on other types. A
    // second call replaces the engine, so pointers into the old scene must be fetched again, as
    // hero is here.
    void load(json heroFields = json::object(), json extra = json::array()) {
        json move = {{"type", "MobileARPGPlayerMove"}};
        move.update(heroFields);
        json objects = json::array({
            {{"name", "Ground"},
             {"components",
              {{{"type", "MeshCollider"}, {"primitive", "plane"}, {"size", {200, 1, 200}}}}}},
            {{"name", "Hero"},
             {"tag", "Player"},
             {"position", {0, 0.05, 0}},
             {"components", {{{"type", "CharacterController"}, {"center", {0, 1, 0}}}, move}}},
            {{"name", "Camera"},
             {"tag", "MainCamera"},
             {"position", {0, 40, 0}},
             {"rotation", {90, 0, 0}},
             {"components", {{{"type", "Camera"}}}}},
        });
        for (auto& e : extra)
            objects.push_back(e);
        content.setScenes({"Map"});
        content.scene("Map", objects);
        engine = content.engine();
        engine->setInputSource(&script);
        engine->loadScene("Map");
        engine->step(1.0f / 60);
        hero = engine->findFirst<MobileARPGPlayerMove>();
    }
    platform::Vec3 heroAt() { return engine->find("Hero")->transform().position(); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    TouchScript script;
    MobileARPGPlayerMove* hero = nullptr;
};

}  // namespace hero_fixture
