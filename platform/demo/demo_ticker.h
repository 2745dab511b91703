#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

namespace platform {

// Engine demo: a repeating timer that counts and moves its object round a circle.
class DemoTicker : public Behaviour {
    REALM_BEHAVIOUR(DemoTicker)
public:
    float period = 1;
    float radius = 2;
    int ticks = 0;

    void onStart() override;
    void onFrame() override;
    void Tick();
};

// Engine demo: a routine that waits, creates a copy of a template, waits again and then loads
// the next scene.
class DemoCountdown : public Behaviour {
    REALM_BEHAVIOUR(DemoCountdown)
public:
    float seconds = 3;
    std::string nextScene;
    TemplateRef spawn;

    void onStart() override;
    Routine Countdown();
};

}  // namespace platform
