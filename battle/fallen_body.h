#pragma once

#include "battle/reuse_pool.h"
#include "platform/core/behaviour.h"

namespace battle {

// What is left where a unit fell: its figure falls over at once and is cleared away after
// `lingerSeconds`, so a long battle does not fill the field with bodies.
class FallenBody : public platform::Behaviour, public Reusable {
    REALM_BEHAVIOUR(FallenBody)
public:
    float lingerSeconds = 6;
    void onStart() override;
    void startOver() override { onStart(); }
};

}  // namespace battle
