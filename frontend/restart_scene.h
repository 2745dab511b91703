#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/input.h"

// Loads the named scene again when its key goes down (R unless content says otherwise).
class RestartScene : public platform::Behaviour {
    REALM_BEHAVIOUR(RestartScene)
public:
    platform::KeyName RestartKey = "R";
    std::string Scene;

    void onFrame() override;
};
