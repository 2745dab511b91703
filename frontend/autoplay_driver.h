#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/scene_player.h"

namespace platform {
class Engine;
}

// The autoplay's hands on the game: presses of controls by path, touches of the ground, frames
// run until something shows. A wait that runs out records what did not come about, so the run
// can stop naming it.
class AutoplayDriver {
public:
    explicit AutoplayDriver(platform::Engine& engine) : engine_(engine), player_(engine) {}

    platform::Engine& engine() { return engine_; }
    // Presses the control when it is shown, then lets a few frames pass; false when it is not.
    bool press(const std::string& path);
    // Taps the screen where the main camera sees the ground point.
    void touchGround(platform::Vec3 at);
    bool shown(const std::string& path) const { return player_.shown(path); }
    bool inScene(const std::string& name) const;
    // Frames (of 1/60 s game time) until the condition holds, at most `seconds` of them.
    bool until(const std::function<bool()>& condition, double seconds);
    // As `until`, and a wait that runs out is the failure of `what`.
    bool expect(const std::string& what, const std::function<bool()>& condition, double seconds);
    void wait(double seconds);

    const std::string& failure() const { return failure_; }
    void fail(const std::string& what);

private:
    platform::Engine& engine_;
    platform::ScenePlayer player_;
    std::string failure_;
};
