#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/input.h"

// Quits the application when its key goes down; without a key it never quits.
class Quit : public platform::Behaviour {
    REALM_BEHAVIOUR(Quit)
public:
    platform::KeyName esc;

    void onFrame() override;
};
