#pragma once

#include "platform/core/behaviour.h"

// The loading screen: shows its waiting indicator and opens the campaign, or any scene of the
// build list by index.
class Demo_LoadScene : public platform::Behaviour {
    REALM_BEHAVIOUR(Demo_LoadScene)
public:
    platform::ObjectRef waiting;

    static constexpr double kLoadingDelay = 0.5;

    void LoadScene();
    void LoadSceneEnd(int sceneANumber);
    void RejectScene();
    platform::Routine Loading();

    void onStart() override;
};
