#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

// A subsystem that plugs into the frame (physics, navigation, widgets, audio, rendering).
// One of each registered system lives in every engine.
class EngineSystem {
public:
    explicit EngineSystem(Engine& engine) : engine_(engine) {}
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    // Lower runs first in every hook.
    virtual int order() const { return 0; }
    // After the new scene's objects are built and have had their created / enabled hooks.
    virtual void sceneLoaded() {}
    // Before the old scene's objects are removed.
    virtual void sceneUnloading() {}
    // Frame step 3, after every behaviour's physics step: the world advances by `dt`.
    virtual void physicsStep(float /*dt*/) {}
    // Still in step 3: events of the step just taken (trigger enter / stay / leave).
    virtual void afterPhysicsStep() {}
    // Frame step 4, after input is sampled and before the behaviours' frame step.
    virtual void inputStep() {}
    // Frame step 6, after the behaviours' after-frame step.
    virtual void afterFrame() {}
    // Frame step 7; only when the engine renders.
    virtual void render() {}
    // Frame step 8, after removals.
    virtual void endOfFrame() {}
    // The application went to the background (true) or came back (false).
    virtual void applicationPaused(bool /*paused*/) {}

protected:
    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
};

struct EngineSystemFactory {
    std::string name;
    std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
};

std::vector<EngineSystemFactory>& engineSystemFactories();

template <class S>
bool registerEngineSystem(const char* name) {
    engineSystemFactories().push_back(
        {name, [](Engine& engine) { return std::unique_ptr<EngineSystem>(new S(engine)); }});
    return true;
}

}  // namespace platform

// In the system's source file: REALM_ENGINE_SYSTEM(PhysicsSystem)
#define REALM_ENGINE_SYSTEM(S) \
    [[maybe_unused]] static const bool realmSystem##S = ::platform::registerEngineSystem<S>(#S)
