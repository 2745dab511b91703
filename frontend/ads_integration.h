#pragma once

#include <string>

#include "platform/core/behaviour.h"

// Starts the advertising service on every fourth start of the game, counted across runs under
// "Number" (1, 2, 3, 0, ...): on the start at which the counter becomes 3.
class AdsIntegration : public platform::Behaviour {
    REALM_BEHAVIOUR(AdsIntegration)
public:
    bool testMode = true;
    // A placeholder; the scene gives the real identifier.
    std::string gameId = "1234567";

    void Show();

    void onStart() override;
};
