#pragma once

#include "platform/core/behaviour.h"

// Kept so that scenes which carry it load; it has nothing to do each frame.
class csAnimationPlay : public platform::Behaviour {
    REALM_BEHAVIOUR(csAnimationPlay)
};
