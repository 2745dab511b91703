/*
 * Turns single script lines into input sources for the engine, and steps the engine at a fixed
 * rate until a condition holds.
 */
#include "platform/core/scene_player.h"

#include "platform/core/engine.h"

namespace platform {

bool ScenePlayer::play(const std::string& line, std::string* error) {
    std::string problem;
    // The parser gets a time in front, so "press Canvas/Play" is read as "0 press Canvas/Play".
    auto steps = ScriptedInput::parse("0 " + line, "scene player", problem);
    if (!steps) {
        if (error)
            *error = problem;
        return false;
    }
    // The placeholder 0 gives way to the present time.
    for (auto& s : *steps)
        s.time = engine_.clock().unscaledTime();
    // Older scripts are finished by now; keeping them costs nothing and keeps references valid.
    inputs_.push_back(std::make_unique<ScriptedInput>(engine_, *steps));
    engine_.setInputSource(inputs_.back().get());
    return true;
}

bool ScenePlayer::runUntil(const std::function<bool()>& condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        if (condition())
            return true;
        engine_.step(1.0f / 60);
    }
    // Checks once more, so that a condition met by the last step still counts.
    return condition();
}

bool ScenePlayer::shown(const std::string& path) const {
    Object* o = engine_.find(path);
    return o && o->activeInHierarchy();
}

}  // namespace platform
