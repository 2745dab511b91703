#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// A gold pickup: its crystal shows once the "BuildPlace" region reaches it; the hero takes it
// for coins (nothing while the treasury is above its ceiling). Every load brings it back.
class MapGold : public platform::Behaviour {
    REALM_BEHAVIOUR(MapGold)
public:
    int Score = 100;
    platform::ObjectRef Crystal;
    platform::TemplateRef Efekt;

    void onStart() override;
    void onTriggerEnter(const platform::Collision& other) override;

private:
    bool taken_ = false;
};
