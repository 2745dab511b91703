#pragma once

#include <string>

#include "platform/core/behaviour.h"

// Starts the advertising service every time its scene starts.
class InitializeAdsScript : public platform::Behaviour {
    REALM_BEHAVIOUR(InitializeAdsScript)
public:
    // A placeholder; the scene gives the real identifier.
    std::string gameId = "1234567";
    bool testMode = true;

    void onStart() override;
};
