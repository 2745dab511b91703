/*
 * Turns the autoplay's actions into scene player commands and runs the engine so they take effect.
 * Presses are checked against what is shown, and waits end on a condition or after a time limit.
 * The first failure is kept with the state of the screen.
 */
#include "frontend/autoplay_driver.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/object.h"

bool AutoplayDriver::press(const std::string& path) {
    if (!shown(path))
        return false;
    player_.play("press " + path);
    // A tenth of a second is about six frames, enough for the game to react before the caller
    // looks again.
    engine_.run(0.1);
    return true;
}

void AutoplayDriver::touchGround(platform::Vec3 at) {
    char line[96];
    std::snprintf(line, sizeof line, "touch-ground %.2f 0 %.2f", at.x, at.z);
    player_.play(line);
}

bool AutoplayDriver::inScene(const std::string& name) const {
    return engine_.activeSceneName() == name;
}

bool AutoplayDriver::until(const std::function<bool()>& condition, double seconds) {
    return player_.runUntil(condition, seconds);
}

bool AutoplayDriver::expect(const std::string& what, const std::function<bool()>& condition,
                            double seconds) {
    if (until(condition, seconds))
        return true;
    fail(what + " (waited " + std::to_string(static_cast<int>(seconds)) + " s in '" +
         engine_.activeSceneName() + "')");
    return false;
}

void AutoplayDriver::wait(double seconds) {
    engine_.run(seconds);
}

void AutoplayDriver::fail(const std::string& what) {
    // Later failures are mostly consequences of the first, so the first one stays and nothing here
    // clears it.
    if (!failure_.empty())
        return;
    failure_ = what;
    // What the screen shows then: the panels of the interface that are open.
    std::string open;
    if (platform::Object* canvas = engine_.find("Canvas"))
        for (const platform::ObjectRef& ref : canvas->children())
            if (platform::Object* child = ref.get(); child && child->activeInHierarchy())
                open += (open.empty() ? "" : ", ") + child->name();
    if (!open.empty())
        failure_ += "; on screen: " + open;
}
