#pragma once

#include "platform/core/behaviour.h"

// The lock covers over the runes of the three rows. Each unlock step (a castle registered, a
// kingdom level reached at a load) lifts covers in a fixed order; nothing of it is stored, the
// steps arrive again at every load.
class RuneUnlock : public platform::Behaviour {
    REALM_BEHAVIOUR(RuneUnlock)
public:
    platform::ObjectRef RuneA1, RuneA2, RuneA3, RuneA4, RuneA5, RuneA6, RuneA7, RuneA8, RuneA9;
    platform::ObjectRef RuneB1, RuneB2, RuneB3, RuneB4, RuneB5, RuneB6, RuneB7, RuneB8, RuneB9;
    platform::ObjectRef RuneC1, RuneC2, RuneC3, RuneC4, RuneC5, RuneC6, RuneC7, RuneC8, RuneC9;
    float RuneA = 0, RuneB = 0, RuneC = 0;  // unlocked runes of each row
    float Unlock = 0;                       // steps taken

    void Unlocke();
    // Applies the step that `Unlock` names.
    void Unlocker();

    void onCreated() override;

private:
    void cover();
    void coverRow(float count, const platform::ObjectRef* const (&covers)[9]);
};
